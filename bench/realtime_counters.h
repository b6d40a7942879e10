#pragma once
// The benchmarks' real-time counters: seconds of audio processed per second of wall time, so
// above 1 keeps up with the host.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// For a benchmark that processes one block of `block` samples an iteration: the samples as items
// and the counter "realtime".
inline void count_blocks(benchmark::State& state, int block, float rate) {
  const auto samples = static_cast<double>(state.iterations()) * block;
  state.SetItemsProcessed(static_cast<int64_t>(samples));
  state.counters["realtime"] = benchmark::Counter(samples / rate, benchmark::Counter::kIsRate);
}

// For a benchmark that processes one sample an iteration: the counter "realtime_factor".
inline void count_samples(benchmark::State& state, float rate) {
  state.counters["realtime_factor"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / rate, benchmark::Counter::kIsRate);
}

}  // namespace bench
