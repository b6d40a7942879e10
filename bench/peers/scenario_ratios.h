#pragma once
#include <optional>
#include <string>
#include <vector>

#include "bench/peers/contenders.h"
#include "bench/peers/spread.h"

namespace bench {

// The first contender's speed over one other in one scenario, over the rounds, on each clock;
// empty where either of the two was not timed.
struct PeerRatio {
  std::string peer;
  std::optional<Spread> wall;
  std::optional<Spread> cpu;
};

struct ScenarioRatios {
  std::string scenario;
  std::vector<PeerRatio> peers;  // in the contenders' order, the first left out
};

// Vornikel, the first of `contenders`, over each of the others.
ScenarioRatios scenario_ratios(const std::string& scenario, const std::vector<Contender>& contenders);

}  // namespace bench
