/*
 * Turns the cost of each round into one figure per round, leaving medians and spreads to the
 * caller.
 */
#include "bench/peers/round_figures.h"

#include <algorithm>

namespace bench {
namespace {

double nanoseconds(const BlockCost& cost, CostClock clock) { return static_cast<double>((cost.*clock).count()); }

}  // namespace

std::vector<double> ns_per_sample(const std::vector<BlockCost>& rounds, CostClock clock, uint32_t samples) {
  std::vector<double> figures;
  for (const BlockCost& round : rounds) figures.push_back(nanoseconds(round, clock) / samples);
  return figures;
}

std::vector<double> speed_ratios(const std::vector<BlockCost>& ours, const std::vector<BlockCost>& theirs,
                                 CostClock clock) {
  std::vector<double> ratios;
  // Rounds past the shorter list have no partner, so an engine without rounds yields no ratios.
  for (size_t round = 0; round < std::min(ours.size(), theirs.size()); ++round) {
    ratios.push_back(nanoseconds(theirs[round], clock) / nanoseconds(ours[round], clock));
  }
  return ratios;
}

// At 48000 Hz, 100 ns per sample is 4.8 ms per second of audio, a factor of about 208.
double realtime_factor(double ns_per_sample, float sample_rate) { return 1e9 / (ns_per_sample * sample_rate); }

}  // namespace bench
