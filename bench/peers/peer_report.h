#pragma once
#include <vector>

#include "bench/peers/alternating_rounds.h"
#include "bench/peers/contenders.h"
#include "bench/peers/peer_scenarios.h"
#include "bench/peers/scenario_ratios.h"

namespace bench {

// What the run does, before its first scenario.
void print_run_header(RoundPlan plan);

// A scenario just timed: each contender's median cost on the wall and real-time factors on both
// clocks (or why it was not timed), then Vornikel's speed over each peer with its spread.
void print_scenario(const PeerScenario& scenario, const std::vector<Contender>& contenders,
                    const ScenarioRatios& ratios, RoundPlan plan);

// The closing table: every scenario's ratios on the wall clock, side by side.
void print_ratio_table(const std::vector<ScenarioRatios>& table, RoundPlan plan);

}  // namespace bench
