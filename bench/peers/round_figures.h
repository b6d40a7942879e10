#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/plugin_harness.h"

namespace bench {

// Which of a cost's two clocks a figure is read from: &BlockCost::wall or &BlockCost::cpu.
using CostClock = std::chrono::nanoseconds BlockCost::*;

// Each round's nanoseconds per (stereo) sample on `clock`, every round having rendered `samples`.
std::vector<double> ns_per_sample(const std::vector<BlockCost>& rounds, CostClock clock, uint32_t samples);

// Each round's speed of one engine over another: the other's time over its own, as both rendered
// the same samples in that round. Round i of `ours` pairs with round i of `theirs`.
std::vector<double> speed_ratios(const std::vector<BlockCost>& ours, const std::vector<BlockCost>& theirs,
                                 CostClock clock);

// Seconds of audio rendered per second of rendering.
double realtime_factor(double ns_per_sample, float sample_rate);

}  // namespace bench
