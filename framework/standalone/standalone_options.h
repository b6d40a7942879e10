#pragma once
#include <optional>
#include <span>
#include <string>

namespace framework {

// The standalone host's command line.
struct StandaloneOptions {
  bool dummy = false;     // the dummy backend even when a JACK server runs
  std::string wav_path;   // the dummy backend's output goes to this WAV file; implies dummy
  bool help = false;
};

inline constexpr const char* kStandaloneUsage =
    "usage: %s [--dummy] [--wav FILE]\n"
    "  plays through a running JACK server, or through a dummy backend at 48000 Hz when none runs\n"
    "  --dummy     the dummy backend even when a JACK server runs\n"
    "  --wav FILE  the dummy backend, writing its output to FILE as a 32-bit float WAV file\n";

// The options of `arguments` (without the program name); none, with `error` set, for an unknown
// option or one without its value.
std::optional<StandaloneOptions> parse_standalone_options(std::span<const std::string> arguments, std::string& error);

}  // namespace framework
