// The cost of a decaying tail through VornikelPlugin::process: the worst steady sound's chord
// released, then 60 s of every effect ringing out on silence. Filter and delay states that
// decayed into subnormals would show as a last 10 s slower than the first.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_sounds.h"
#include "bench/block_times.h"
#include "bench/plugin_harness.h"
#include "bench/scenarios.h"

namespace bench {
namespace {

constexpr uint32_t blocks_in(uint32_t seconds) { return seconds * static_cast<uint32_t>(kSampleRate) / kBlockSize; }
constexpr uint32_t kTailBlocks = blocks_in(60);
constexpr uint32_t kWindowBlocks = blocks_in(10);

void BM_Tail(benchmark::State& state) {
  for (auto _ : state) {
    PluginHarness harness;
    set_worst_steady(harness.params());
    harness.press(kTenKeys);
    harness.render_blocks(kSettleBlocks);
    harness.release(kTenKeys);
    BlockTimes times;
    std::chrono::nanoseconds total{0};
    for (uint32_t block = 0; block < kTailBlocks; ++block) {
      const BlockCost cost = harness.render_block();
      total += cost.wall;
      times.add(cost);
    }
    state.SetIterationTime(std::chrono::duration<double>(total).count());
    times.set_counters(state, "first10s_", 0, kWindowBlocks);
    times.set_counters(state, "last10s_", kTailBlocks - kWindowBlocks, kTailBlocks);
  }
}
BENCHMARK(BM_Tail)->Name("Tail/every_effect/60s")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
