#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "bench/plugin_harness.h"

namespace bench {

// The cost of every rendered block of a benchmark, kept so that its counters can show the
// distribution and not only the mean: median and 99th-percentile block time in microseconds,
// the worst block over the median, and the real-time factor (seconds of audio per second of
// rendering), each on the wall clock and, prefixed "cpu_", on the thread's CPU clock.
class BlockTimes {
 public:
  void add(BlockCost cost);

  void set_counters(benchmark::State& state) const { set_counters(state, "", 0, wall_us_.size()); }
  // The counters of blocks first .. last - 1 only, each name prefixed.
  void set_counters(benchmark::State& state, const std::string& prefix, std::size_t first, std::size_t last) const;

 private:
  std::vector<double> wall_us_;
  std::vector<double> cpu_us_;
};

}  // namespace bench
