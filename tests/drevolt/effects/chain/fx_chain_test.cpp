/*
 * Tests the switching logic of the effects chain, read through its per-effect state: active flag,
 * wet gain, input ramp and pending reset. Setting the slots only records what is wanted, and the
 * next processed sample acts on it. An effect leaves either by its switch, with a 10 ms fade, or
 * by its mix reaching 0, at once. It comes back cleared, unless its fade had not finished. Most
 * tests switch on one slot and feed a constant, so any dip in the output comes from the ramps.
 */
#include "drevolt/effects/chain/fx_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace drevolt {
namespace {

constexpr float kChainRate = 44100.0f;
// 1 / 441 per sample at this rate. Many checks expect exactly one step, the state after a single
// processed sample.
const float kChainRampStep = 1.0f / (kChainRate * 0.01f);

// Every mix at `mix`; the EQ's bands off and the reverb at a middle size, so each slot is
// audible only through its mix.
FxSettings all_mixes(float mix) {
  FxSettings s;
  s.fxfilter_mix = s.chorus_mix = s.flanger_mix = s.delay_mix = s.reverb_mix = s.eq_mix = s.rotary_mix = mix;
  s.dist_mix = mix;
  s.eq_high_cut = 20000.0f;
  s.reverb_size = 0.5f;
  s.reverb_damp = 0.5f;
  s.reverb_width = 1.0f;
  return s;
}

// The delay slot at half mix with an echo longer than any test here: until the echo arrives it
// passes exactly half its input, which shows the chain's own ramps.
FxSettings half_through_delay() {
  // 2 s are 88200 samples, far more than any test using these settings runs.
  FxSettings s = all_mixes(0.5f);
  s.delay_time = 2.0f;
  return s;
}

FxFlags only(FxKind kind) {
  FxFlags flags{};
  flags[fx_index(kind)] = 1;
  return flags;
}

FxChain chain_with_only(FxKind kind) {
  FxChain chain(kChainRate);
  // A new chain has every effect on. The slots are set before its first sample, so the others
  // never begin to play.
  chain.set_slots(only(kind), kIdentityFxOrder);
  return chain;
}

// Runs `samples` samples of a constant input; returns the smallest left output.
float run(FxChain& chain, const FxSettings& settings, int samples, float input = 0.5f) {
  // With no samples to run this is returned as it is.
  float lowest = INFINITY;
  for (int i = 0; i < samples; ++i) lowest = std::min(lowest, chain.process(settings, input, input).left);
  return lowest;
}

TEST(FxChain, FirstSampleAfterConstructionStartsEveryEffectWithItsInputAtZero) {
  FxChain chain(kChainRate);
  // Each effect but the distortion starts with full wet gain and its input at 0, so it puts out
  // silence whatever the dry input is.
  const StereoFrame out = chain.process(all_mixes(0.5f), 1.0f, 1.0f);
  EXPECT_EQ(out.left, 0.0f);
  EXPECT_EQ(out.right, 0.0f);
  for (FxKind kind : kIdentityFxOrder) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::size_t k = fx_index(kind);
    EXPECT_EQ(chain.active()[k], 1);
    // The distortion fades its wet part in from 0, so after one sample it stands one step up while
    // the others are already at 1.
    EXPECT_EQ(chain.wet_gain()[k], kind == FxKind::Distortion ? kChainRampStep : 1.0f);
    EXPECT_EQ(chain.input_ramp()[k], kChainRampStep);
  }
}

TEST(FxChain, StartupFadesTheWholeSignalUpOverTenMilliseconds) {
  FxChain chain = chain_with_only(FxKind::Delay);
  const FxSettings settings = half_through_delay();
  for (int n = 0; n < 441; ++n) {
    // The delay passes half, so sample n gives 0.5 × n / 441, for example about 0.249 at n = 220.
    // The tolerance covers rounding in the summed ramp.
    ASSERT_NEAR(chain.process(settings, 1.0f, 1.0f).left, 0.5f * std::min(static_cast<float>(n) * kChainRampStep, 1.0f), 1e-5f)
        << "sample " << n;
  }
  EXPECT_EQ(chain.process(settings, 1.0f, 1.0f).left, 0.5f);
}

TEST(FxChain, SwitchedOffEffectFadesOutIn441SamplesThenStopsAndRestartsFromWetZero) {
  FxChain chain = chain_with_only(FxKind::Reverb);
  const FxSettings settings = all_mixes(0.5f);
  run(chain, settings, 2000);
  chain.set_slots(FxFlags{}, kIdentityFxOrder);

  int samples = 0;
  float previous = chain.wet_gain()[fx_index(FxKind::Reverb)];
  // The limit of 1000 ends the loop if the slot never stops, and the count below then fails.
  while (chain.active()[fx_index(FxKind::Reverb)] && samples < 1000) {
    chain.process(settings, 0.5f, 0.5f);
    const float wet = chain.wet_gain()[fx_index(FxKind::Reverb)];
    ASSERT_LT(wet, previous);
    previous = wet;
    ++samples;
  }
  // Adding up 1 / 441 in floats can reach the end one sample early or late.
  EXPECT_NEAR(samples, 441, 1);
  EXPECT_EQ(chain.wet_gain()[fx_index(FxKind::Reverb)], 0.0f);
  const StereoFrame idle = chain.process(settings, 0.25f, -0.75f);
  EXPECT_EQ(idle.left, 0.25f) << "an idle slot is not processed";
  EXPECT_EQ(idle.right, -0.75f);

  chain.set_slots(only(FxKind::Reverb), kIdentityFxOrder);
  // Switching on only leaves a mark; the clearing happens with the next sample, which then removes
  // it.
  EXPECT_EQ(chain.reset_pending()[fx_index(FxKind::Reverb)], 1);
  chain.process(settings, 0.5f, 0.5f);
  EXPECT_EQ(chain.wet_gain()[fx_index(FxKind::Reverb)], kChainRampStep) << "restarts from wet 0";
  EXPECT_EQ(chain.input_ramp()[fx_index(FxKind::Reverb)], kChainRampStep) << "restarts cleared, input fading in";
  EXPECT_EQ(chain.reset_pending()[fx_index(FxKind::Reverb)], 0);
}

TEST(FxChain, OffAndOnWithinTenMillisecondsReversesWithoutClearing) {
  FxChain chain = chain_with_only(FxKind::Reverb);
  const FxSettings settings = all_mixes(0.5f);
  run(chain, settings, 1000);
  chain.set_slots(FxFlags{}, kIdentityFxOrder);
  // 100 of the 441 steps leave the wet gain near 0.77, so the effect is still active when it is
  // switched on again.
  run(chain, settings, 100);
  const float faded_to = chain.wet_gain()[fx_index(FxKind::Reverb)];
  ASSERT_GT(faded_to, 0.0f);

  chain.set_slots(only(FxKind::Reverb), kIdentityFxOrder);
  chain.process(settings, 0.5f, 0.5f);
  // The fade turns round where it stands, so neither gain jumps and the reverb's tail is kept.
  EXPECT_FLOAT_EQ(chain.wet_gain()[fx_index(FxKind::Reverb)], faded_to + kChainRampStep);
  EXPECT_EQ(chain.input_ramp()[fx_index(FxKind::Reverb)], 1.0f) << "a cleared restart would ramp its input";
  EXPECT_EQ(chain.reset_pending()[fx_index(FxKind::Reverb)], 0);
}

TEST(FxChain, MixAtZeroBypassesOnTheVerySample) {
  FxChain chain = chain_with_only(FxKind::Reverb);
  FxSettings settings = all_mixes(0.8f);
  run(chain, settings, 3000);  // the tail is ringing
  settings.reverb_mix = 0.0f;
  // Leaving by the mix takes no fade, unlike the switch: the output equals the input exactly on
  // this sample, even with the tail ringing.
  const StereoFrame out = chain.process(settings, 0.3f, -0.2f);
  EXPECT_EQ(out.left, 0.3f);
  EXPECT_EQ(out.right, -0.2f);
  EXPECT_EQ(chain.active()[fx_index(FxKind::Reverb)], 0);
  EXPECT_EQ(chain.wet_gain()[fx_index(FxKind::Reverb)], 0.0f);
  // A modulated mix can go below 0 and is treated as 0.
  settings.reverb_mix = -0.1f;
  EXPECT_EQ(chain.process(settings, 0.4f, 0.1f).left, 0.4f);
}

TEST(FxChain, DrySignalNeverDipsWhenAMixRisesFromZero) {
  FxChain chain = chain_with_only(FxKind::Delay);
  FxSettings settings = half_through_delay();
  run(chain, settings, 1000);  // past the startup fade
  // A route sweeping the mix through 0 and back, sample by sample.
  for (int n = 0; n < 3000; ++n) {
    settings.chorus_mix = std::sin(static_cast<float>(n) * 0.01f);
    // The delay's half of 0.5 is 0.25, checked for equality. The sine crosses 0 about every 314
    // samples, so the sweep holds many rises and falls.
    ASSERT_EQ(chain.process(settings, 0.5f, -0.5f).left, 0.25f) << "sample " << n;
  }
}

TEST(FxChain, MixRisingFromZeroFadesTheEffectInFromTheUnchangedPair) {
  FxChain chain = chain_with_only(FxKind::Reverb);
  FxSettings settings = all_mixes(0.3f);
  run(chain, settings, 4410);
  settings.reverb_mix = 0.0f;
  // Puts the slot to rest, so the rise below is a real restart.
  run(chain, settings, 100);

  // The mix glides up as its smoother does, 0 to 0.02 over 20 ms; the reverb restarts cleared,
  // so its tail has not begun yet and only the dry part can move the output.
  float lowest = INFINITY;
  for (int n = 1; n <= 882; ++n) {
    settings.reverb_mix = 0.02f * static_cast<float>(n) / 882.0f;
    lowest = std::min(lowest, chain.process(settings, 0.5f, 0.5f).left);
    if (n == 1) {
      // After a mix at 0 the wet gain starts from 0 and not from 1. With full wet gain and the
      // input ramp at 0, the output would drop to silence on the first sample.
      EXPECT_EQ(chain.wet_gain()[fx_index(FxKind::Reverb)], kChainRampStep);
    }
  }
  // The dry part can lose no more than the mix, so 0.5 may fall to 0.49 at the lowest.
  EXPECT_GE(lowest, 0.5f * (1.0f - 0.02f));
}

TEST(FxChain, ResetKeepsTheStartupFadeEvenAfterAMixOff) {
  FxChain chain = chain_with_only(FxKind::Reverb);
  FxSettings settings = all_mixes(0.0f);
  // The mix at 0 leaves the wet gain at 0, which would be the starting point of an ordinary
  // restart.
  run(chain, settings, 10);
  chain.reset();
  settings.reverb_mix = 0.5f;
  chain.process(settings, 0.5f, 0.5f);
  // The reset goes back to the state of a new chain: full wet gain, with only the input fading in.
  EXPECT_EQ(chain.wet_gain()[fx_index(FxKind::Reverb)], 1.0f);
  EXPECT_EQ(chain.input_ramp()[fx_index(FxKind::Reverb)], kChainRampStep);
}

TEST(FxChain, SetSlotsMarksOnlyEffectsSwitchedOnAsPending) {
  FxChain chain(kChainRate);
  chain.set_slots({1, 0, 1, 0, 1, 0, 1, 0}, kIdentityFxOrder);
  // The first call switches four effects off, which marks nothing.
  EXPECT_EQ(chain.reset_pending(), (FxFlags{0, 0, 0, 0, 0, 0, 0, 0}));
  chain.set_slots({1, 1, 1, 1, 1, 1, 1, 1}, kIdentityFxOrder);
  EXPECT_EQ(chain.reset_pending(), (FxFlags{0, 1, 0, 1, 0, 1, 0, 1}));
  chain.set_slots({1, 1, 0, 0, 1, 1, 0, 0}, kIdentityFxOrder);
  // Indices 1 and 5 stay on and keep their marks; 3 and 7 are switched off again before any sample
  // and lose theirs.
  EXPECT_EQ(chain.reset_pending(), (FxFlags{0, 1, 0, 0, 0, 1, 0, 0})) << "pending stays until processed";
  const FxOrder reversed = {FxKind::Rotary,  FxKind::EQ,     FxKind::Reverb,     FxKind::Delay,
                            FxKind::Flanger, FxKind::Chorus, FxKind::Distortion, FxKind::Filter};
  // Same switches in another order: moving the slots leaves the switches as they were.
  chain.set_slots({1, 1, 0, 0, 1, 1, 0, 0}, reversed);
  EXPECT_EQ(chain.order(), reversed);
  EXPECT_EQ(chain.enabled(), (FxFlags{1, 1, 0, 0, 1, 1, 0, 0}));
}

TEST(FxChain, StaysFiniteForExtremeSettings) {
  FxChain chain(kChainRate);
  FxSettings settings = all_mixes(1.0f);
  // Settings that are infinite, NaN, zero or far out of range must not put a non-finite value into
  // any effect's memory, from where it would spread to each later sample.
  settings.reverb_size = INFINITY;
  settings.reverb_damp = NAN;
  settings.reverb_width = -INFINITY;
  settings.eq_low_gain = 1e9f;
  settings.eq_mid_q = 0.0f;
  settings.eq_mid_gain = -1e9f;
  settings.eq_mid_freq = 1e9f;
  settings.eq_high_cut = -5.0f;
  for (int n = 0; n < 5000; ++n) {
    // Every seventh sample is a spike of a million, and the channels have opposite signs.
    const float x = n % 7 == 0 ? 1e6f : 0.3f;
    const StereoFrame out = chain.process(settings, x, -x);
    ASSERT_TRUE(std::isfinite(out.left) && std::isfinite(out.right)) << "sample " << n;
  }
}

TEST(FxChain, RunsAtRatesFarBelowTheEngineFloor) {
  for (float rate : {1000.0f, 100.0f}) {
    SCOPED_TRACE(rate);
    // At 100 Hz a 10 ms ramp is a single sample, so the step is 1. The EQ's mid and high cut
    // frequencies lie above half of either rate.
    FxChain chain(rate);
    FxSettings settings = all_mixes(1.0f);
    settings.eq_low_cut = 400.0f;
    settings.eq_mid_gain = 6.0f;
    settings.eq_mid_freq = 1000.0f;
    settings.eq_mid_q = 1.0f;
    settings.eq_high_cut = 5000.0f;
    for (int n = 0; n < 5000; ++n) {
      // A stepped wave from -0.6 to 0.6 that repeats every 13 samples.
      const float x = (n % 13) * 0.1f - 0.6f;
      const StereoFrame out = chain.process(settings, x, x);
      ASSERT_TRUE(std::isfinite(out.left) && std::isfinite(out.right)) << "sample " << n;
    }
  }
}

}  // namespace
}  // namespace drevolt
