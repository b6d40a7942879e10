/*
 * Compares the first contender with each later one by pairing their rounds, once per clock, and
 * summarises the ratios as a spread.
 */
#include "bench/peers/scenario_ratios.h"

#include "bench/peers/round_figures.h"

namespace bench {
namespace {

std::optional<Spread> ratio_spread(const Contender& ours, const Contender& theirs, CostClock clock) {
  const std::vector<double> ratios = speed_ratios(ours.rounds, theirs.rounds, clock);
  // spread_of needs at least one value, and there is none when either contender has no rounds.
  if (ratios.empty()) return std::nullopt;
  return spread_of(ratios);
}

}  // namespace

ScenarioRatios scenario_ratios(const std::string& scenario, const std::vector<Contender>& contenders) {
  ScenarioRatios result{scenario, {}};
  for (size_t i = 1; i < contenders.size(); ++i) {
    const Contender& ours = contenders.front();
    const Contender& theirs = contenders[i];
    result.peers.push_back(
        {theirs.name, ratio_spread(ours, theirs, &BlockCost::wall), ratio_spread(ours, theirs, &BlockCost::cpu)});
  }
  return result;
}

}  // namespace bench
