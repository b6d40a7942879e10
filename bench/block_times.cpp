/*
 * Turns the recorded costs of a benchmark's blocks into its reported counters. Each added cost is
 * stored in microseconds at the same index of two lists, wall and CPU, so one block range selects
 * the same blocks on both clocks. The counters are computed only on request, from a sorted copy of
 * that range, so the recorded order stays intact for later calls with other ranges.
 */
#include "bench/block_times.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "bench/scenarios.h"

namespace bench {
namespace {

// The value below which `fraction` of the sorted times lie (nearest rank).
double percentile(const std::vector<double>& sorted, double fraction) {
  // Adding 0.5 before the cast rounds to the nearest index: 10 times at 0.5 give 4.5 + 0.5 = 5,
  // the sixth value. The list must not be empty, as size() - 1 would wrap.
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

// The four counters of one clock's times of blocks first .. last - 1.
void set_clock_counters(benchmark::State& state, const std::string& prefix, const std::vector<double>& micros,
                        std::size_t first, std::size_t last) {
  last = std::min(last, micros.size());
  // An empty range sets no counters at all, which also keeps percentile() from seeing an empty
  // list.
  if (first >= last) return;
  std::vector<double> sorted(micros.begin() + static_cast<std::ptrdiff_t>(first),
                             micros.begin() + static_cast<std::ptrdiff_t>(last));
  std::sort(sorted.begin(), sorted.end());
  const double median = percentile(sorted, 0.5);
  const double total_us = std::accumulate(sorted.begin(), sorted.end(), 0.0);
  const double audio_us = static_cast<double>(sorted.size()) * kBlockSize / kSampleRate * 1e6;
  state.counters[prefix + "median_us"] = median;
  state.counters[prefix + "p99_us"] = percentile(sorted, 0.99);
  state.counters[prefix + "max_over_median"] = median > 0.0 ? sorted.back() / median : 0.0;
  state.counters[prefix + "realtime_factor"] = total_us > 0.0 ? audio_us / total_us : 0.0;
}

}  // namespace

void BlockTimes::add(BlockCost cost) {
  wall_us_.push_back(std::chrono::duration<double, std::micro>(cost.wall).count());
  cpu_us_.push_back(std::chrono::duration<double, std::micro>(cost.cpu).count());
}

void BlockTimes::set_counters(benchmark::State& state, const std::string& prefix, std::size_t first,
                              std::size_t last) const {
  set_clock_counters(state, prefix, wall_us_, first, last);
  set_clock_counters(state, prefix + "cpu_", cpu_us_, first, last);
}

}  // namespace bench
