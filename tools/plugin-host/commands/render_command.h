#pragma once
// plugin-host render: a script played through the plug-in into a WAV file, from a starting sound
// made of a saved state, a factory preset and parameter settings; optionally the state it ends with.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/plugin-host/commands/command_failure.h"
#include "tools/plugin-host/render.h"

namespace plugin_host {

struct RenderOptions {
  std::string plugin_path;
  std::string script_path;
  std::string out_path;
  std::string state_path;
  std::string save_state_path;
  std::optional<std::string> preset;
  std::vector<std::string> param_settings;
  RenderSettings render;
  bool frames_given = false;
};

// The options after the command's word; a misuse naming the first mistake.
std::optional<RenderOptions> parse_render_options(std::span<char* const> args, CommandFailure& failure);
// Renders as the options say; the exit status.
int run_render(RenderOptions options);

}  // namespace plugin_host
