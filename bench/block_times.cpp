#include "bench/block_times.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "bench/scenarios.h"

namespace bench {
namespace {

// The value below which `fraction` of the sorted times lie (nearest rank).
double percentile(const std::vector<double>& sorted, double fraction) {
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

}  // namespace

void BlockTimes::set_counters(benchmark::State& state, const char* prefix, std::size_t first, std::size_t last) const {
  last = std::min(last, micros_.size());
  if (first >= last) return;
  std::vector<double> sorted(micros_.begin() + static_cast<std::ptrdiff_t>(first),
                             micros_.begin() + static_cast<std::ptrdiff_t>(last));
  std::sort(sorted.begin(), sorted.end());
  const double median = percentile(sorted, 0.5);
  const double total_us = std::accumulate(sorted.begin(), sorted.end(), 0.0);
  const double audio_us = static_cast<double>(sorted.size()) * kBlockSize / kSampleRate * 1e6;
  const std::string name(prefix);
  state.counters[name + "median_us"] = median;
  state.counters[name + "p99_us"] = percentile(sorted, 0.99);
  state.counters[name + "max_over_median"] = median > 0.0 ? sorted.back() / median : 0.0;
  state.counters[name + "realtime_factor"] = total_us > 0.0 ? audio_us / total_us : 0.0;
}

}  // namespace bench
