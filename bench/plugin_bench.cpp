// Real-time cost of the whole instrument through VornikelPlugin::process in 256-sample blocks
// at 48 kHz with keys held: the Init sound with 0, 1, 10 and all 61 keys, the Compact model with
// every tab down, and the worst steady case, that Compact sound through all eight effects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "bench/bench_sounds.h"
#include "bench/block_times.h"
#include "bench/plugin_harness.h"
#include "bench/scenarios.h"

namespace bench {
namespace {

using SoundSetup = std::function<void(vornikel::VornikelParams&)>;

// Sets the sound, presses the keys, lets every contact settle, then times one block per
// iteration with the keys held.
void render_held(benchmark::State& state, const SoundSetup& setup, const HeldKeys& keys) {
  PluginHarness harness;
  setup(harness.params());
  harness.press(keys);
  harness.render_blocks(kSettleBlocks);
  BlockTimes times;
  for (auto _ : state) {
    const BlockCost cost = harness.render_block();
    state.SetIterationTime(std::chrono::duration<double>(cost.wall).count());
    times.add(cost);
  }
  times.set_counters(state);
  state.SetLabel(harness.vector_paths());
}

void register_held(const std::string& name, SoundSetup setup, const HeldKeys& keys) {
  benchmark::RegisterBenchmark(name.c_str(), [setup, keys](benchmark::State& state) { render_held(state, setup, keys); })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

[[maybe_unused]] const bool registered = [] {
  for (const HeldKeys& keys : kInitHeldKeys) register_held(std::string(keys.name), [](vornikel::VornikelParams&) {}, keys);
  register_held("Compact/10keys/all_tabs", set_compact_all_tabs, kTenKeys);
  register_held("Worst/Compact/10keys/every_effect", set_worst_steady, kTenKeys);
  return true;
}();

}  // namespace
}  // namespace bench
