#include "src/vornikel_plugin.h"

#include <algorithm>

namespace vornikel {

VornikelPlugin::VornikelPlugin() = default;

bool VornikelPlugin::initialize(float) { return true; }

void VornikelPlugin::reset() {}

framework::BlockStatus VornikelPlugin::process(framework::AudioBlock& block, const framework::TransportInfo&,
                                               framework::HostNoteEvents& events) {
  for (uint32_t c = 0; c < block.channel_count && c < 2; ++c) std::fill_n(block.channels[c], block.frames, 0.0f);
  while (!events.empty()) events.pop();
  return framework::BlockStatus::KeepRunning;
}

}  // namespace vornikel
