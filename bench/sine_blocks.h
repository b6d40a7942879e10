#pragma once
// The input loop of the effect benchmarks that take a test tone block by block.
#include <benchmark/benchmark.h>

#include "bench/realtime_counters.h"

namespace bench {

// Calls `process(phase)` for every sample of one block of `block` samples an iteration, the tone's
// phase advancing 0.05 radians a sample; `process` feeds the effect from the phase and returns its
// output. Counts the blocks at `rate`.
template <typename Process>
void run_sine_blocks(benchmark::State& state, int block, float rate, Process&& process) {
  float phase = 0.0f;
  for (auto _ : state) {
    for (int n = 0; n < block; ++n) {
      phase += 0.05f;
      benchmark::DoNotOptimize(process(phase));
    }
  }
  count_blocks(state, block, rate);
}

}  // namespace bench
