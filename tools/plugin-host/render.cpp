/*
 * Plays a list of events through a plug-in offline, block by block, into buffers sized up front.
 * For each block, render() hands process the commands due in it and pointers to where that block
 * starts in each channel. Once activation succeeds, both ways out deactivate the plug-in.
 */
#include "tools/plugin-host/render.h"

#include <algorithm>

namespace plugin_host {

uint32_t main_output_channels(const PluginInfo& info) {
  for (const AudioPortInfo& port : info.audio_outputs) {
    if (port.is_main) return port.channel_count;
  }
  return info.audio_outputs.empty() ? 0 : info.audio_outputs[0].channel_count;
}

std::optional<std::vector<std::vector<float>>> render(LoadedPlugin& plugin, std::span<const ScriptEvent> events,
                                                      const RenderSettings& settings, std::string& error) {
  // With zero frames a block, start would never advance and the loop below would not end.
  if (settings.block_frames == 0) {
    error = "the block size must be at least 1";
    return std::nullopt;
  }
  // Each channel made in place: copies of one made first would hold a channel more at the peak.
  std::vector<std::vector<float>> channels(main_output_channels(plugin.info()));
  for (std::vector<float>& channel : channels) channel.assign(settings.length_frames, 0.0f);
  if (!plugin.activate(settings.sample_rate, settings.block_frames, error)) return std::nullopt;
  std::vector<float*> outputs(channels.size());
  std::vector<TimedCommand> commands;
  size_t next = 0;
  for (uint64_t start = 0; start < settings.length_frames; start += settings.block_frames) {
    // The last block is cut to what is left: 1000 frames in blocks of 512 run as 512 and 488.
    const auto frames =
        static_cast<uint32_t>(std::min<uint64_t>(settings.block_frames, settings.length_frames - start));
    commands.clear();
    // next only moves forward, so events must come sorted by sample; in blocks of 512, one at
    // sample 600 goes to the second block at offset 88.
    for (; next < events.size() && events[next].sample < start + frames; ++next) {
      commands.push_back({static_cast<uint32_t>(events[next].sample - start), events[next].command});
    }
    for (size_t c = 0; c < channels.size(); ++c) outputs[c] = channels[c].data() + start;
    if (!plugin.process(frames, commands, outputs)) {
      plugin.deactivate();
      error = "process failed in the block at sample " + std::to_string(start);
      return std::nullopt;
    }
  }
  plugin.deactivate();
  return channels;
}

}  // namespace plugin_host
