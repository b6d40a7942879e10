#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "bench/peers/alternating_rounds.h"

namespace bench {

// How a run of the side-by-side benchmark goes. With the defaults it takes about a minute on an
// idle machine; every engine takes every place in a round equally often when the rounds are a
// multiple of three.
struct RunOptions {
  RoundPlan plan{60, 100};
  std::string only;  // the scenarios whose names hold this text; empty: all
};

inline constexpr const char* kRunUsage =
    "usage: peers [--rounds=N] [--blocks=N] [--only=TEXT]\n"
    "  --rounds=N  rounds of turns per scenario (default 60)\n"
    "  --blocks=N  blocks each engine renders in its turn (default 100)\n"
    "  --only=TEXT only the scenarios whose names hold TEXT, such as Init/10keys or 96kHz\n";

// Reads the command line; nullopt where it asks for help. Throws std::invalid_argument naming an
// argument it cannot read, or a count that is not a whole number from 1 to a million.
std::optional<RunOptions> parse_run_options(int argc, char** argv);

}  // namespace bench
