// Cost of the reverb and the equaliser per block of audio. The "realtime" counter is seconds of
// audio processed per second of wall time: above 1 keeps up with the host.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/realtime_counters.h"
#include "bench/sine_blocks.h"
#include "drevolt/effects/eq/equalizer.h"
#include "drevolt/effects/reverb/reverb.h"

namespace {

constexpr float kRate = 48000.0f;
constexpr int kBlock = 512;

// One reverb type with its tail ringing: a burst of input first, then silence that the tail fills.
void BM_ReverbTail(benchmark::State& state) {
  const auto type = static_cast<drevolt::ReverbType>(state.range(0));
  const drevolt::ReverbSettings settings{type, 0.8f, 0.3f, 1.0f};
  drevolt::Reverb reverb(kRate);
  for (int n = 0; n < 4800; ++n) {
    const float x = std::sin(0.01f * static_cast<float>(n));
    reverb.process(settings, x, -x);
  }
  for (auto _ : state) {
    for (int n = 0; n < kBlock; ++n) benchmark::DoNotOptimize(reverb.process(settings, 0.0f, 0.0f));
  }
  bench::count_blocks(state, kBlock, kRate);
}
BENCHMARK(BM_ReverbTail)->Arg(0)->Arg(1)->Arg(2)->ArgName("type");

drevolt::FxSettings five_bands() {
  drevolt::FxSettings s;
  s.eq_low_cut = 60.0f;
  s.eq_low_freq = 150.0f;
  s.eq_low_gain = 3.0f;
  s.eq_mid_freq = 1200.0f;
  s.eq_mid_gain = -4.0f;
  s.eq_mid_q = 1.5f;
  s.eq_high_freq = 6000.0f;
  s.eq_high_gain = 2.0f;
  s.eq_high_cut = 15000.0f;
  s.eq_mix = 1.0f;
  return s;
}

void BM_EqFiveBands(benchmark::State& state) {
  drevolt::Equalizer eq(kRate);
  const drevolt::FxSettings settings = five_bands();
  bench::run_sine_blocks(state, kBlock, kRate,
                         [&](float phase) { return eq.process(settings, std::sin(phase), std::cos(phase)); });
}
BENCHMARK(BM_EqFiveBands);

// A smoothed mid gain moves every sample, so the mid band is redesigned every sample.
void BM_EqGainGliding(benchmark::State& state) {
  drevolt::Equalizer eq(kRate);
  drevolt::FxSettings settings = five_bands();
  bench::run_sine_blocks(state, kBlock, kRate, [&](float phase) {
    settings.eq_mid_gain = 6.0f * std::sin(phase * 0.001f);
    return eq.process(settings, std::sin(phase), std::cos(phase));
  });
}
BENCHMARK(BM_EqGainGliding);

}  // namespace
