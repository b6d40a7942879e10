/*
 * Turns each backend block into one plug-in call on a two-channel block, preceded by a reset when
 * an activation is pending.
 */
#include "framework/standalone/standalone_processor.h"

#include <array>

namespace framework {

bool StandaloneProcessor::activate(float sample_rate) {
  if (!plugin_.initialize(sample_rate)) return false;
  parameters_.set_sample_rate(sample_rate);
  // Stored last, with release: the block that takes the flag also sees what initialize and
  // set_sample_rate wrote.
  starting_.store(true, std::memory_order_release);
  return true;
}

void StandaloneProcessor::process(uint32_t frames, float* left, float* right) {
  if (starting_.exchange(false, std::memory_order_acquire)) plugin_.reset();
  const std::array<float*, 2> channels{left, right};
  AudioBlock block{.frames = frames, .channel_count = 2, .channels = channels.data()};
  HostNoteEvents no_events;
  plugin_.process(block, TransportInfo{}, no_events);
}

}  // namespace framework
