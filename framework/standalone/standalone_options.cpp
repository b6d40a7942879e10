/*
 * Walks the arguments once, left to right, into a fresh options value and stops at the first one
 * it cannot use, so a bad argument after --help still yields no options.
 */
#include "framework/standalone/standalone_options.h"

namespace framework {

std::optional<StandaloneOptions> parse_standalone_options(std::span<const std::string> arguments,
                                                          std::string& error) {
  StandaloneOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--dummy") {
      options.dummy = true;
    } else if (argument == "--wav") {
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        error = "--wav needs a file name";
        return std::nullopt;
      }
      // The increment consumes the file name, so the loop does not read it as an option.
      options.wav_path = arguments[++i];
      options.dummy = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else {
      error = "unknown option: " + argument;
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace framework
