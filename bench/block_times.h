#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

// The time of every rendered block of a benchmark, kept so that its counters can show the
// distribution and not only the mean: median and 99th-percentile block time in microseconds,
// the worst block over the median, and the real-time factor (seconds of audio per second of
// rendering).
class BlockTimes {
 public:
  void add(std::chrono::nanoseconds elapsed) { micros_.push_back(std::chrono::duration<double, std::micro>(elapsed).count()); }
  std::size_t size() const { return micros_.size(); }

  void set_counters(benchmark::State& state) const { set_counters(state, "", 0, micros_.size()); }
  // The counters of blocks first .. last - 1 only, each name prefixed.
  void set_counters(benchmark::State& state, const char* prefix, std::size_t first, std::size_t last) const;

 private:
  std::vector<double> micros_;
};

}  // namespace bench
