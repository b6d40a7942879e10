#pragma once
#include <cstdint>
#include <vector>

#include "bench/peers/contenders.h"

namespace bench {

struct RoundPlan {
  uint32_t rounds = 0;
  uint32_t blocks_per_group = 0;
};

// Times the contenders that have an engine taking turns: in every round each renders a group of
// blocks, and the one that starts the round moves on by one each round, so that each takes every
// place in the round as often. A load that comes and goes on the machine then falls on every
// engine alike, and each round's ratios compare times taken moments apart.
// Appends one cost per round to each such contender's `rounds`.
void render_alternating(std::vector<Contender>& contenders, RoundPlan plan);

}  // namespace bench
