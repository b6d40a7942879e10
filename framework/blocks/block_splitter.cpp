/*
 * Queues a host block's events, then walks them in order and renders the audio in pieces between
 * cuts. Notes are collected without cutting; a parameter or transport event first renders
 * everything before it, then takes effect for the following piece. Pushes for a block must come
 * before its run, which empties the queue except for notes held over by a zero-length block.
 */
#include "framework/blocks/block_splitter.h"

#include <algorithm>
#include <cassert>
#include <span>

namespace framework {

bool BlockSplitter::push(const BlockEvent& event) {
  if (count_ == events_.size()) {
    ++dropped_;
    return false;
  }
  events_[count_++] = event;
  return true;
}

void BlockSplitter::run(uint32_t frames, uint32_t channel_count, float* const* channels,
                        const TransportInfo& transport, Plugin& plugin, ParameterValueSink* sink) {
  assert(channel_count == 0 || channels != nullptr);
  if (frames == 0) {
    run_empty_block(transport, plugin, sink);
    return;
  }
  TransportInfo current = transport;
  uint32_t piece_start = 0;
  uint32_t previous = 0;
  note_count_ = 0;
  for (size_t i = 0; i < count_; ++i) {
    const BlockEvent& event = events_[i];
    // In a 64-sample block, after an event at 10, a time of 5 becomes 10 and a time of 200 becomes
    // 63. The zero-length case has already returned, so frames - 1 cannot wrap.
    const uint32_t time = std::min(std::max(event.time, previous), frames - 1);
    previous = time;
    if (event.kind == BlockEvent::Kind::Note) {
      notes_[note_count_] = event.note;
      notes_[note_count_].time = time;
      ++note_count_;
      continue;
    }
    // The earlier samples must be rendered before the change is applied, or they would already
    // hear it. Events sharing one time make a single cut and no empty piece.
    if (time > piece_start) {
      process_piece(piece_start, time, channel_count, channels, current, plugin);
      piece_start = time;
    }
    if (event.kind == BlockEvent::Kind::Transport) {
      current = event.transport;
    } else if (sink != nullptr) {
      sink->apply(event.param_id, event.param_value);
    }
  }
  // Times stop at frames - 1, so this last piece has at least one sample and takes all remaining
  // notes.
  process_piece(piece_start, frames, channel_count, channels, current, plugin);
  count_ = 0;
}

// Nothing can be rendered, so notes wait at the front of the buffer for the next block, while
// parameter values take effect now: they are state, not timed actions.
void BlockSplitter::run_empty_block(const TransportInfo& transport, Plugin& plugin, ParameterValueSink* sink) {
  TransportInfo current = transport;
  size_t kept = 0;
  for (size_t i = 0; i < count_; ++i) {
    const BlockEvent& event = events_[i];
    switch (event.kind) {
      case BlockEvent::Kind::Note:
        // Compacting in place is safe because `kept` never passes `i`, so no unread event is
        // overwritten.
        events_[kept] = event;
        events_[kept].time = 0;
        ++kept;
        break;
      case BlockEvent::Kind::ParameterValue:
        if (sink != nullptr) sink->apply(event.param_id, event.param_value);
        break;
      case BlockEvent::Kind::Transport:
        current = event.transport;
        break;
    }
  }
  count_ = kept;
  AudioBlock block{.frames = 0, .channel_count = 0, .channels = nullptr};
  HostNoteEvents none;
  plugin.process(block, current, none);
}

// Runs samples [start, end) of the host block with the collected notes timed before `end`; notes
// at exactly `end` came with the cut's event and belong to the next piece.
void BlockSplitter::process_piece(uint32_t start, uint32_t end, uint32_t channel_count, float* const* channels,
                                  const TransportInfo& transport, Plugin& plugin) {
  size_t ready = 0;
  // Clamping made the note times non-decreasing, so the notes for this piece form a prefix. In a
  // piece starting at 32, a note at 40 is delivered at 8.
  while (ready < note_count_ && notes_[ready].time < end) {
    notes_[ready].time -= start;
    ++ready;
  }
  const uint32_t piece_channel_count = std::min(channel_count, kMaxChannels);
  for (uint32_t c = 0; c < piece_channel_count; ++c) piece_channels_[c] = channels[c] + start;
  AudioBlock block{.frames = end - start,
                   .channel_count = piece_channel_count,
                   .channels = piece_channel_count > 0 ? piece_channels_.data() : nullptr};
  HostNoteEvents events(std::span<const HostNoteEvent>(notes_.data(), ready));
  plugin.process(block, transport, events);
  // Later notes move to the front with their block times intact. The delivered ones are dropped
  // whether or not the plug-in consumed them.
  std::copy(notes_.begin() + static_cast<std::ptrdiff_t>(ready),
            notes_.begin() + static_cast<std::ptrdiff_t>(note_count_), notes_.begin());
  note_count_ -= ready;
}

void BlockSplitter::clear() { count_ = 0; }

}  // namespace framework
