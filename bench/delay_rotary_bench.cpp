// Cost of the delay in each mode and of the rotary speaker at Fast, per block of audio. The
// "realtime" counter is seconds of audio processed per second of wall time: above 1 keeps up.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/sine_blocks.h"
#include "drevolt/effects/delay/delay.h"
#include "drevolt/effects/rotary/rotary.h"

namespace {

constexpr float kRate = 48000.0f;
constexpr int kBlock = 512;

// One mode with its echoes running: a filtered feedback loop at a middle time.
void BM_DelayMode(benchmark::State& state) {
  drevolt::FxSettings settings;
  settings.delay_type = static_cast<drevolt::DelayMode>(state.range(0));
  settings.delay_time = 0.35f;
  settings.delay_feedback = 0.6f;
  settings.delay_mix = 0.4f;
  settings.delay_low_cut = 120.0f;
  settings.delay_high_cut = 6000.0f;
  drevolt::Delay delay(kRate, 2.5f);
  bench::run_sine_blocks(state, kBlock, kRate, [&](float phase) {
    return delay.process_frame(settings, std::sin(phase), std::cos(phase));
  });
}
BENCHMARK(BM_DelayMode)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgName("mode");

void BM_RotaryFast(benchmark::State& state) {
  drevolt::FxSettings settings;
  settings.rotary_speed = drevolt::RotarySpeed::Fast;
  settings.rotary_distance = 1.0f;
  settings.rotary_spread = 120.0f;
  settings.rotary_mix = 1.0f;
  drevolt::Rotary rotary(kRate);
  bench::run_sine_blocks(state, kBlock, kRate, [&](float phase) {
    return rotary.process_frame(settings, std::sin(phase), std::cos(phase));
  });
}
BENCHMARK(BM_RotaryFast);

}  // namespace
