// Real-time cost of the filter, distortion, chorus and flanger effects, each alone on a stereo
// chord, and of the distortion while its shape keeps changing (both shapes run meanwhile).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "bench/realtime_counters.h"
#include "drevolt/effects/chorus/chorus.h"
#include "drevolt/effects/distortion/distortion_effect.h"
#include "drevolt/effects/filter/filter_effect.h"
#include "drevolt/effects/flanger/flanger.h"

namespace {

constexpr float kRate = 48000.0f;
constexpr std::size_t kInputLength = 4800;

// A tenth of a second of a chord, played in a loop.
const std::array<float, kInputLength>& chord() {
  // Built on the first call and then kept. run() asks for it before its timed loop, so the sine
  // calls are not part of the measurement.
  static const std::array<float, kInputLength> samples = [] {
    std::array<float, kInputLength> s{};
    for (std::size_t n = 0; n < kInputLength; ++n) {
      // These frequencies are multiples of 10 Hz, so a tenth of a second holds whole cycles (130
      // Hz makes 13, 520 Hz makes 52) and the loop wraps without a jump.
      for (float hz : {130.0f, 260.0f, 330.0f, 390.0f, 520.0f}) {
        s[n] += 0.3f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(n) / kRate);
      }
    }
    return s;
  }();
  return samples;
}

// Feeds `process` one sample per benchmark iteration, so the count is in samples, not blocks. The
// effect lives in the caller and keeps its state across iterations; DoNotOptimize keeps the call
// from being dropped.
template <typename Process>
void run(benchmark::State& state, Process&& process) {
  const auto& input = chord();
  std::size_t n = 0;
  for (auto _ : state) {
    const float x = input[n];
    // Moves on before the call, so `process` sees the index after the sample it gets: 1 with
    // input[0], and 0 with input[4799].
    n = n + 1 == kInputLength ? 0 : n + 1;
    benchmark::DoNotOptimize(process(x, n));
  }
  bench::count_samples(state, kRate);
}

void BM_Filter(benchmark::State& state) {
  drevolt::FilterEffect filter;
  drevolt::FxSettings s;
  // The benchmark argument is the enum's numeric value, so renumbering the modes changes what
  // Arg(0) and Arg(3) measure.
  s.fxfilter_mode = static_cast<drevolt::FxFilterMode>(state.range(0));
  s.fxfilter_cutoff = 1200.0f;
  s.fxfilter_res = 0.7f;
  s.fxfilter_mix = 1.0f;
  run(state, [&](float x, std::size_t) { return filter.process(s, {x, x}, kRate); });
}
BENCHMARK(BM_Filter)->Arg(0)->Arg(3);

drevolt::FxSettings distortion_settings(drevolt::DistortionShape shape) {
  drevolt::FxSettings s;
  s.dist_drive = 8.0f;
  s.dist_tone = 0.5f;
  s.dist_mix = 1.0f;
  s.dist_shape = shape;
  s.dist_low_cut = 40.0f;
  s.dist_presence = 4.0f;
  s.dist_xover = 150.0f;
  s.dist_keep = 0.5f;
  return s;
}

void BM_Distortion(benchmark::State& state) {
  drevolt::DistortionEffect distortion;
  const drevolt::FxSettings s = distortion_settings(static_cast<drevolt::DistortionShape>(state.range(0)));
  run(state, [&](float x, std::size_t) { return distortion.process(s, {x, x}, kRate); });
}
BENCHMARK(BM_Distortion)->Arg(0)->Arg(1)->Arg(2);

// The shape flips every 10 ms, so a crossfade is always running.
void BM_DistortionShapeChange(benchmark::State& state) {
  drevolt::DistortionEffect distortion;
  const drevolt::FxSettings soft = distortion_settings(drevolt::DistortionShape::Soft);
  const drevolt::FxSettings fold = distortion_settings(drevolt::DistortionShape::Fold);
  constexpr std::size_t kFlip = 480;
  run(state, [&](float x, std::size_t n) {
    // n runs from 0 to 4799, which makes ten stretches of 480: even ones soft, odd ones fold. The
    // last stretch (fold) is followed by the first (soft), so the flipping also holds across the
    // wrap.
    return distortion.process((n / kFlip) % 2 == 0 ? soft : fold, {x, x}, kRate);
  });
}
BENCHMARK(BM_DistortionShapeChange);

void BM_Chorus(benchmark::State& state) {
  drevolt::Chorus chorus(kRate);
  drevolt::FxSettings s;
  s.chorus_rate = 0.6f;
  s.chorus_depth = 4.0f;
  s.chorus_delay = 12.0f;
  s.chorus_mix = 0.5f;
  // The argument is the voice count, so the two runs compare one voice with four.
  s.chorus_voices = static_cast<std::uint8_t>(state.range(0));
  s.chorus_spread = 1.0f;
  s.chorus_phase = 90.0f;
  s.chorus_tone = 6000.0f;
  s.chorus_drift = 0.5f;
  run(state, [&](float x, std::size_t) { return chorus.process(s, {x, x}); });
}
BENCHMARK(BM_Chorus)->Arg(1)->Arg(4);

void BM_Flanger(benchmark::State& state) {
  drevolt::Flanger flanger(kRate);
  drevolt::FxSettings s;
  s.flanger_rate = 0.25f;
  s.flanger_depth = 2.0f;
  s.flanger_delay = 3.0f;
  s.flanger_feedback = 0.5f;
  s.flanger_mix = 0.5f;
  s.flanger_phase = 180.0f;
  s.flanger_damp = 5000.0f;
  run(state, [&](float x, std::size_t) { return flanger.process(s, {x, x}); });
}
BENCHMARK(BM_Flanger);

}  // namespace
