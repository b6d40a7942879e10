#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/plugin-host/loaded_plugin.h"
#include "tools/plugin-host/script.h"

namespace plugin_host {

struct RenderSettings {
  double sample_rate = 48000.0;
  uint32_t block_frames = 512;
  uint64_t length_frames = 48000;
};

// The channels of the plug-in's main output (its first, when none is marked main).
uint32_t main_output_channels(const PluginInfo& info);

// Activates the plug-in, plays `events` through process in blocks of at most block_frames,
// and deactivates. Events at or past the length are not played. One vector per main-output
// channel, each of length_frames samples; none (with `error` set) when a step fails.
std::optional<std::vector<std::vector<float>>> render(LoadedPlugin& plugin, std::span<const ScriptEvent> events,
                                                      const RenderSettings& settings, std::string& error);

}  // namespace plugin_host
