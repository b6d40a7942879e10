/*
 * Drives the plug-in one block at a time: press fills the list of pending notes, and the next
 * render_block delivers and clears it.
 */
#include "bench/peers/vornikel_engine.h"

#include "bench/peers/timed_call.h"

namespace bench {

VornikelEngine::VornikelEngine(void (*set_sound)(vornikel::VornikelParams&), float sample_rate) {
  plugin_.initialize(sample_rate);
  plugin_.reset();
  if (set_sound != nullptr) set_sound(*plugin_.params());
}

void VornikelEngine::press(const HeldKeys& keys) {
  // Replaces whatever was pending, so a second press before a block drops the first; the count
  // must not exceed the 61 slots.
  pending_count_ = keys.key_count;
  for (size_t i = 0; i < pending_count_; ++i) {
    framework::HostNoteEvent& event = pending_[i];
    event.kind = framework::HostNoteEvent::Kind::NoteOn;
    event.key = HeldKeys::note(i);
    event.value = kVelocity;
  }
}

BlockCost VornikelEngine::render_block() {
  framework::AudioBlock block{kBlockSize, 2, output_.channels.data()};
  framework::HostNoteEvents events({pending_.data(), pending_count_});
  const framework::TransportInfo transport{};
  const BlockCost cost = timed_call([&] { plugin_.process(block, transport, events); });
  // Otherwise the same presses would be sent again with the next block.
  pending_count_ = 0;
  return cost;
}

}  // namespace bench
