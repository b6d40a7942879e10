#pragma once
// The options render and gui share, read alike by both.
#include <cstdint>
#include <optional>
#include <string_view>

#include "tools/plugin-host/command_arguments.h"
#include "tools/plugin-host/commands/command_failure.h"

namespace plugin_host {

// The highest --rate: the delay lines and the reverb grow with the rate, and no audio interface
// runs faster.
inline constexpr uint32_t kMostSampleRate = 768000;

// Ends the message of a command given no plug-in ("render needs a plug-in ...").
inline constexpr const char* kNeedsPlugin = " needs a plug-in (a .clap file or a .vst3 bundle)";

// The options once every argument is read: none, with a misuse naming the first mistake, when
// the reading found one.
template <typename Options>
std::optional<Options> read_options(Options options, const CommandArguments& arguments, CommandFailure& failure) {
  if (arguments.error().empty()) return options;
  failure = misused(arguments.error());
  return std::nullopt;
}

// --rate, a whole number of Hz from 1 to kMostSampleRate; false, noting the mistake, otherwise.
bool read_sample_rate(CommandArguments& arguments, std::string_view option, double& rate);
// --block, a whole number of frames above 0.
bool read_block_frames(CommandArguments& arguments, std::string_view option, uint32_t& frames);

}  // namespace plugin_host
