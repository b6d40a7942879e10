/*
 * Parses the command line from left to right into a RunOptions that starts from the defaults. A
 * later option overrides an earlier one of the same kind. A request for help ends the reading at
 * once, so a bad argument after it goes unread while one before it throws.
 */
#include "bench/peers/run_options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace bench {
namespace {

constexpr uint32_t kMostCount = 1'000'000;

// The count after `prefix` in `argument`, or nullopt where the argument has another prefix.
std::optional<uint32_t> count_after(std::string_view argument, std::string_view prefix) {
  if (!argument.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = argument.substr(prefix.size());
  uint32_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // from_chars stops at the first character that is no digit, so the end check refuses "12x"; an
  // empty count or one too large for 32 bits comes back as an error.
  if (error != std::errc{} || end != digits.data() + digits.size() || count < 1 || count > kMostCount) {
    throw std::invalid_argument(std::string(argument) + ": the count must be a whole number from 1 to a million");
  }
  return count;
}

}  // namespace

std::optional<RunOptions> parse_run_options(int argc, char** argv) {
  RunOptions options;
  constexpr std::string_view kOnly = "--only=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return std::nullopt;
    if (const auto rounds = count_after(argument, "--rounds=")) {
      options.plan.rounds = *rounds;
    } else if (const auto blocks = count_after(argument, "--blocks=")) {
      options.plan.blocks_per_group = *blocks;
    } else if (argument.starts_with(kOnly)) {
      options.only = argument.substr(kOnly.size());
    } else {
      throw std::invalid_argument(std::string(argument) + ": not an option of this benchmark");
    }
  }
  return options;
}

}  // namespace bench
