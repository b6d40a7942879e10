// Block-time spikes through VornikelPlugin::process: the worst steady sound (Compact, every
// tab, all eight effects, 10 keys held) hit by one change at the start of every iteration of
// half a second, the change going back and forth between iterations. The counters show the
// median and 99th-percentile block and the worst block over the median; a spike is the change's
// cost in the block that takes it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_sounds.h"
#include "bench/block_times.h"
#include "bench/plugin_harness.h"
#include "bench/scenarios.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/sound/organ_enums.h"

namespace bench {
namespace {

constexpr uint32_t kTransientBlocks = 94;  // half a second

struct Transient {
  std::string name;
  // Changes the sound once, before the first block of an iteration; `forth` alternates.
  std::function<void(PluginHarness&, bool forth)> change;
  // The keys held before the first change.
  HeldKeys held = kTenKeys;
  // Extra setting on top of the worst steady sound.
  std::function<void(vornikel::VornikelParams&)> setup = [](vornikel::VornikelParams&) {};
};

void set_eq_gains(vornikel::VornikelParams& params, float db) {
  params.fx.eq.lgain.set_plain(db);
  params.fx.eq.mgain.set_plain(db);
  params.fx.eq.hgain.set_plain(db);
}

std::vector<Transient> transients() {
  return {
      {"Transient/chord_press_61keys",
       [](PluginHarness& harness, bool) { harness.press(kAllKeys); }, HeldKeys{"0keys", 0}},
      {"Transient/model_change",
       [](PluginHarness& harness, bool forth) {
         const auto model = forth ? drevolt::OrganModel::Continental : drevolt::OrganModel::Compact;
         harness.params().model.set_plain(static_cast<float>(model));
         harness.press(kTenKeys);  // a model change releases every key
       }},
      {"Transient/reverb_type_change",
       [](PluginHarness& harness, bool forth) {
         const auto type = forth ? drevolt::ReverbType::Room : drevolt::ReverbType::Hall;
         harness.params().fx.reverb.type.set_plain(static_cast<float>(type));
       }},
      {"Transient/eq_gain_glide",
       [](PluginHarness& harness, bool forth) { set_eq_gains(harness.params(), forth ? -12.0f : 12.0f); }},
      {"Transient/bbd_time_glide",
       [](PluginHarness& harness, bool forth) { harness.params().fx.delay.time.set_plain(forth ? 0.05f : 0.8f); },
       kTenKeys,
       [](vornikel::VornikelParams& params) {
         params.fx.delay.type.set_plain(static_cast<float>(drevolt::DelayMode::Bbd));
       }},
      {"Transient/distortion_shape_change",
       [](PluginHarness& harness, bool forth) {
         const auto shape = forth ? drevolt::DistortionShape::Hard : drevolt::DistortionShape::Soft;
         harness.params().fx.dist.shape.set_plain(static_cast<float>(shape));
       }},
  };
}

void render_transient(benchmark::State& state, const Transient& transient) {
  PluginHarness harness;
  set_worst_steady(harness.params());
  transient.setup(harness.params());
  harness.press(transient.held);
  harness.render_blocks(kSettleBlocks);
  BlockTimes times;
  bool forth = true;
  for (auto _ : state) {
    transient.change(harness, forth);
    forth = !forth;
    std::chrono::nanoseconds iteration{0};
    for (uint32_t block = 0; block < kTransientBlocks; ++block) {
      // The chord goes up halfway, so the next iteration presses it again.
      if (block == kTransientBlocks / 2 && transient.held.key_count == 0) harness.release(kAllKeys);
      const BlockCost cost = harness.render_block();
      iteration += cost.wall;
      times.add(cost);
    }
    state.SetIterationTime(std::chrono::duration<double>(iteration).count());
  }
  times.set_counters(state);
}

[[maybe_unused]] const bool registered = [] {
  for (Transient& transient : transients()) {
    const std::string name = transient.name;
    benchmark::RegisterBenchmark(name.c_str(),
                                 [transient](benchmark::State& state) { render_transient(state, transient); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace bench
