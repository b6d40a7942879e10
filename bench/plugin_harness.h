#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "bench/scenarios.h"
#include "framework/blocks/host_note_event.h"
#include "src/params/vornikel_params.h"
#include "src/vornikel_plugin.h"

namespace bench {

// The cost of one block on two clocks: wall time, which is what a host's deadline sees, and the
// rendering thread's CPU time, which leaves out the time other processes of a shared machine
// took the core away.
struct BlockCost {
  std::chrono::nanoseconds wall{0};
  std::chrono::nanoseconds cpu{0};
};

// One plug-in instance driven as its adapters drive it: stereo blocks of kBlockSize at
// kSampleRate through VornikelPlugin::process, notes as host note events at the block's first
// sample. Only the process call is timed.
class PluginHarness {
 public:
  PluginHarness();

  vornikel::VornikelParams& params() { return *plugin_.params(); }
  // The chord's keys go down (or up) at the start of the next block.
  void press(const HeldKeys& keys);
  void release(const HeldKeys& keys);
  // Renders one block; returns the time spent inside process only.
  BlockCost render_block();
  void render_blocks(uint32_t count);
  // The vector paths the instrument runs (instrument_vector_paths), for the benchmark's label.
  std::string vector_paths() const;

 private:
  void queue(framework::HostNoteEvent::Kind kind, const HeldKeys& keys);

  vornikel::VornikelPlugin plugin_;
  std::array<float, kBlockSize> left_{};
  std::array<float, kBlockSize> right_{};
  // Presses and releases of one block: a full manual each way at most.
  std::array<framework::HostNoteEvent, 2 * kManualKeyCount> pending_{};
  std::size_t pending_count_ = 0;
};

}  // namespace bench
