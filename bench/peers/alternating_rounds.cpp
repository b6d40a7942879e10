/*
 * Runs the timing rounds: skips contenders without an engine, then renders one group of blocks per
 * engine and round and stores the summed wall and CPU time with the contender.
 */
#include "bench/peers/alternating_rounds.h"

namespace bench {
namespace {

BlockCost render_group(BenchEngine& engine, uint32_t blocks) {
  BlockCost total;
  for (uint32_t block = 0; block < blocks; ++block) {
    const BlockCost cost = engine.render_block();
    total.wall += cost.wall;
    total.cpu += cost.cpu;
  }
  return total;
}

}  // namespace

void render_alternating(std::vector<Contender>& contenders, RoundPlan plan) {
  std::vector<Contender*> timed;
  for (Contender& contender : contenders) {
    if (contender.engine) timed.push_back(&contender);
  }
  for (uint32_t round = 0; round < plan.rounds; ++round) {
    for (size_t turn = 0; turn < timed.size(); ++turn) {
      // With three engines round 0 goes 0, 1, 2 and round 1 goes 1, 2, 0.
      Contender& contender = *timed[(round + turn) % timed.size()];
      contender.rounds.push_back(render_group(*contender.engine, plan.blocks_per_group));
    }
  }
}

}  // namespace bench
