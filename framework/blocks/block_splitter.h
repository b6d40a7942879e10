#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/blocks/host_note_event.h"
#include "framework/plugin/plugin.h"
#include "framework/blocks/transport_info.h"

namespace framework {

// One event of a host block as an adapter collects it, in the host's order, before splitting.
struct BlockEvent {
  enum class Kind : uint8_t { Note, ParameterValue, Transport };
  uint32_t time = 0;  // sample offset within the host block
  Kind kind = Kind::Note;
  HostNoteEvent note;             // Kind::Note; its own time is set by the splitter
  uint32_t param_id = 0;          // Kind::ParameterValue: the adapter's numeric parameter id
  double param_value = 0.0;       // Kind::ParameterValue: in the adapter's own convention
  TransportInfo transport;        // Kind::Transport
};

// Receives parameter values at the sample where a sub-block is cut for them (audio thread).
class ParameterValueSink {
 public:
  virtual ~ParameterValueSink() = default;
  virtual void apply(uint32_t param_id, double value) = 0;
};

// Cuts a host block at every parameter-value and transport event and calls Plugin::process once
// per piece, with the note events re-timed to the piece. Fixed capacity: nothing allocates.
//
// Every event lands in exactly one piece: a time at or past the block's end counts as its last
// sample; a time below the previous event's counts as that previous time; note events of a
// zero-length block wait for the start of the next block. In a zero-length block parameter values
// are applied at once and process is still called once, with 0 frames, so the plug-in publishes.
class BlockSplitter {
 public:
  static constexpr size_t kCapacity = 4096;
  // Output channels a piece passes on; further host channels are not handed to the plug-in.
  static constexpr uint32_t kMaxChannels = 16;

  // Adapter, audio thread: one host event. False (and counted) when the buffer is full.
  bool push(const BlockEvent& event);
  // Adapter, audio thread: split and process one host block of `frames` samples. `channels`
  // holds `channel_count` host buffers of `frames` samples each (may be null when the count is 0).
  void run(uint32_t frames, uint32_t channel_count, float* const* channels, const TransportInfo& transport,
           Plugin& plugin, ParameterValueSink* sink);
  // Main thread (deactivate, reset): forget everything that waits.
  void clear();
  // Events refused because the buffer was full, since construction (the main thread reports them).
  uint64_t dropped() const { return dropped_; }

 private:
  void run_empty_block(const TransportInfo& transport, Plugin& plugin, ParameterValueSink* sink);
  void process_piece(uint32_t start, uint32_t end, uint32_t channel_count, float* const* channels,
                     const TransportInfo& transport, Plugin& plugin);

  // The events of the current host block in host order; after a zero-length block, its note
  // events stay at the front (at time 0) for the next block.
  std::array<BlockEvent, kCapacity> events_{};
  size_t count_ = 0;
  // Note events collected for the piece being built, with block times until the piece runs.
  std::array<HostNoteEvent, kCapacity> notes_{};
  size_t note_count_ = 0;
  std::array<float*, kMaxChannels> piece_channels_{};
  uint64_t dropped_ = 0;
};

}  // namespace framework
