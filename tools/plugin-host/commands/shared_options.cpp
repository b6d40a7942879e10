/*
 * Reads the numeric options that both commands take, each as a range test paired with the words
 * that describe it, so a changed limit needs both.
 */
#include "tools/plugin-host/commands/shared_options.h"

#include <string>

namespace plugin_host {

bool read_sample_rate(CommandArguments& arguments, std::string_view option, double& rate) {
  static const std::string wanted = "a whole number of Hz from 1 to " + std::to_string(kMostSampleRate);
  uint32_t hz = 0;
  if (!arguments.number(option, hz, wanted, [](uint32_t value) { return value >= 1 && value <= kMostSampleRate; })) {
    return false;
  }
  // Assigned only after a valid reading, so a refused value leaves the caller's rate as it was.
  rate = hz;
  return true;
}

bool read_block_frames(CommandArguments& arguments, std::string_view option, uint32_t& frames) {
  return arguments.number(option, frames, "a whole number of frames above 0", [](uint32_t value) { return value > 0; });
}

}  // namespace plugin_host
