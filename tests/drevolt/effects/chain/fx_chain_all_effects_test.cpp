// The delay and rotary slots reach their effects, and the whole chain with all eight effects
// running stays finite, bounded and free of clicks as each effect is switched off and on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "drevolt/effects/chain/fx_chain.h"
#include "drevolt/effects/delay/delay.h"
#include "drevolt/effects/rotary/rotary.h"
#include "tests/drevolt/effects/effect_test_signals.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kRate = 44100.0f;
// Ramp step for 10 ms, 1 / 441 at this rate. The tests below compare exactly, so the expression
// must round as the chain's own step does.
const float kStep = 1.0f / (kRate * 0.01f);
// Length of one ramp in samples, 44100 × 0.01; it must be changed together with the step.
constexpr int kRampSamples = 441;

// Every effect audible at moderate settings, every mix above 0.
FxSettings every_effect() {
  // The mixes stay above 0 because a mix at 0 would bypass its slot and leave that effect
  // untested.
  FxSettings s;
  s.fxfilter_mode = FxFilterMode::Lowpass;
  s.fxfilter_cutoff = 5000.0f, s.fxfilter_res = 0.3f, s.fxfilter_mix = 0.5f;
  s.dist_drive = 2.0f, s.dist_tone = 0.5f, s.dist_mix = 0.3f, s.dist_low_cut = 80.0f, s.dist_xover = 150.0f;
  s.chorus_rate = 1.0f, s.chorus_depth = 3.0f, s.chorus_delay = 10.0f, s.chorus_mix = 0.4f;
  s.chorus_voices = 3, s.chorus_spread = 1.0f, s.chorus_phase = 90.0f, s.chorus_tone = 20000.0f;
  s.flanger_rate = 0.5f, s.flanger_depth = 2.0f, s.flanger_delay = 3.0f, s.flanger_feedback = 0.5f;
  s.flanger_mix = 0.3f, s.flanger_phase = 90.0f, s.flanger_damp = 5000.0f;
  s.delay_time = 0.12f, s.delay_feedback = 0.5f, s.delay_mix = 0.3f, s.delay_type = DelayMode::Tape;
  s.delay_low_cut = 100.0f, s.delay_high_cut = 6000.0f;
  s.reverb_size = 0.5f, s.reverb_damp = 0.5f, s.reverb_width = 1.0f, s.reverb_mix = 0.3f;
  s.eq_low_cut = 20.0f, s.eq_low_freq = 150.0f, s.eq_low_gain = 2.0f, s.eq_mid_freq = 1000.0f, s.eq_mid_gain = -2.0f;
  s.eq_mid_q = 1.0f, s.eq_high_freq = 6000.0f, s.eq_high_gain = 1.0f, s.eq_high_cut = 20000.0f, s.eq_mix = 1.0f;
  s.rotary_speed = RotarySpeed::Fast, s.rotary_distance = 1.0f, s.rotary_spread = 120.0f, s.rotary_mix = 0.5f;
  return s;
}

FxFlags all_on() {
  FxFlags f;
  f.fill(1);
  return f;
}

using Effect = std::function<StereoFrame(const FxSettings&, StereoFrame)>;

TEST(FxChainAllEffects, DelayAndRotarySlotsRunTheirEffectsInsideTheChainRamps) {
  // These instances run beside the chain on the same input and serve as the reference. Each must
  // see every sample, as both carry state from one sample to the next.
  Delay delay(kRate, 2.5f);
  Rotary rotary(kRate);
  const std::pair<FxKind, Effect> cases[] = {
      {FxKind::Delay, [&](const FxSettings& s, StereoFrame in) { return delay.process_frame(s, in.left, in.right); }},
      {FxKind::Rotary, [&](const FxSettings& s, StereoFrame in) { return rotary.process_frame(s, in.left, in.right); }},
  };
  FxSettings settings = every_effect();
  // 10 ms is 441 samples, so echoes arrive within the 3000 run. At 0.12 s the echo would need 5292
  // samples and never be compared.
  settings.delay_time = 0.01f;
  for (const auto& [kind, effect] : cases) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A new chain for each kind starts its ramps again from 0, in step with the local ramp.
    FxChain chain(kRate);
    FxFlags only{};
    only[fx_index(kind)] = 1;
    chain.set_slots(only, kIdentityFxOrder);
    float ramp = 0.0f;
    for (int n = 0; n < 3000; ++n) {
      const float x = fx_test::full_chord(n, kRate);
      // The gain is taken before the step, so sample 0 enters the effect at 0 and sample 1 at 1 /
      // 441.
      const float r = ramp;
      ramp = std::min(ramp + kStep, 1.0f);
      const StereoFrame w = effect(settings, r < 1.0f ? StereoFrame{x * r, x * r} : StereoFrame{x, x});
      const StereoFrame out = chain.process(settings, x, x);
      // Started after construction: the slot's wet gain is 1 from the first sample.
      ASSERT_EQ(out.left, x + (w.left - x) * 1.0f) << n;
      ASSERT_EQ(out.right, x + (w.right - x) * 1.0f) << n;
    }
  }
}

TEST(FxChainAllEffects, RotorPhasesAreReadableThroughTheChain) {
  FxChain chain(kRate);
  const FxSettings settings = every_effect();
  // A tenth of a second of silence: the rotors must turn even when no signal passes.
  for (int n = 0; n < 4410; ++n) chain.process(settings, 0.0f, 0.0f);
  EXPECT_GT(chain.rotary().horn_phase(), 0.0);
  EXPECT_LT(chain.rotary().horn_phase(), 1.0);
  EXPECT_GT(chain.rotary().drum_phase(), 0.0);
}

struct Render {
  std::vector<float> left, right;
};

// A loud ten-note chord through the chain, `toggle(n)` running before sample n.
Render render_chord(FxChain& chain, const FxSettings& settings, int samples, const std::function<void(int)>& toggle) {
  Render r;
  for (int n = 0; n < samples; ++n) {
    // Runs before the sample is processed, so a switch at n is already in force for output n.
    toggle(n);
    const float x = fx_test::full_chord(n, kRate);
    const StereoFrame out = chain.process(settings, x, x);
    r.left.push_back(out.left);
    r.right.push_back(out.right);
  }
  return r;
}

TEST(FxChainAllEffects, FullChordStaysFiniteAndBounded) {
  FxChain chain(kRate);
  // Three seconds at constant settings, with no switching; the toggle does nothing.
  const Render r = render_chord(chain, every_effect(), 3 * static_cast<int>(kRate), [](int) {});
  for (const std::vector<float>* channel : {&r.left, &r.right}) {
    EXPECT_EQ(test_support::count_non_finite(*channel), 0u);
    EXPECT_LE(test_support::peak(*channel), 4.0);
  }
}

// The largest step inside the switching ramp, against the largest step of the steady signal
// before and after it.
double click_ratio(std::span<const float> signal, std::size_t switch_at) {
  // 4410 samples are 0.1 s. The switch must come at least that far into the signal, and 441 + 4410
  // samples must follow it.
  constexpr std::size_t kWindow = 4410;
  const double before = test_support::largest_step(signal.subspan(switch_at - kWindow, kWindow));
  // Starts one sample early so that the step into the first switched sample counts, and ends just
  // past the ramp.
  const double during = test_support::largest_step(signal.subspan(switch_at - 1, kRampSamples + 2));
  const double after = test_support::largest_step(signal.subspan(switch_at + kRampSamples, kWindow));
  // Switching an effect can change the loudness, so the ramp is judged against the livelier of the
  // two steady stretches.
  return during / std::max(before, after);
}

TEST(FxChainAllEffects, SwitchingEachEffectOffAndOnDoesNotClick) {
  // Off at 1 s and on again at 1.5 s, which leaves the effect long stopped before it restarts. The
  // render goes on for 10000 samples, beyond the 4851 the last window needs.
  constexpr int kOff = 44100;
  constexpr int kOn = 66150;
  for (FxKind kind : kIdentityFxOrder) {
    SCOPED_TRACE(static_cast<int>(kind));
    FxChain chain(kRate);
    const auto toggle = [&](int n) {
      FxFlags flags = all_on();
      if (n >= kOff && n < kOn) flags[fx_index(kind)] = 0;
      // Called on every sample, mostly with unchanged flags, so repeating the same slots must not
      // restart or disturb a running ramp.
      chain.set_slots(flags, kIdentityFxOrder);
    };
    const Render r = render_chord(chain, every_effect(), kOn + 10000, toggle);
    for (const std::vector<float>* channel : {&r.left, &r.right}) {
      EXPECT_LT(click_ratio(*channel, kOff), 1.5);
      EXPECT_LT(click_ratio(*channel, kOn), 1.5);
    }
  }
}

}  // namespace
}  // namespace drevolt
