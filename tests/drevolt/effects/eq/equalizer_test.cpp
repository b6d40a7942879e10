/*
 * Runs the whole Equalizer sample by sample and checks its gain, its fades and its handling of bad
 * values. Settings are passed with each process() call, so a test switches a band simply by
 * passing other settings; the filter states and fades live in the Equalizer between calls. Several
 * tests compare two instances fed the same input, which must agree exactly once their states and
 * fades do.
 */
#include "drevolt/effects/eq/equalizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/drevolt/effects/eq/eq_test_signals.h"

namespace drevolt {
namespace {

constexpr float kRate = 48000.0f;

// Every band off, mix 1.
FxSettings flat() {
  // The three gains keep their FxSettings defaults; the bands they control are off only while
  // those defaults are 0 dB.
  FxSettings s;
  s.eq_low_cut = 20.0f;
  s.eq_low_freq = 120.0f;
  s.eq_mid_freq = 1000.0f;
  s.eq_mid_q = 1.0f;
  s.eq_high_freq = 6000.0f;
  s.eq_high_cut = 20000.0f;
  s.eq_mix = 1.0f;
  return s;
}

TEST(Equalizer, MidPeakMeasuresItsGainOnASine) {
  Equalizer eq(kRate);
  FxSettings settings = flat();
  settings.eq_mid_gain = 6.0f;
  // The lambda captures eq by reference, so its states and fade carry on from call to call. Only
  // the left channel is measured.
  const auto filter = [&](double x) { return static_cast<double>(eq.process(settings, static_cast<float>(x), 0).left); };
  EXPECT_NEAR(eq_test::measured_gain_db(filter, 1000.0, kRate), 6.0, 0.01);
}

TEST(Equalizer, FlatSettingsAndMixZeroPassTheInputUnchanged) {
  Equalizer eq(kRate);
  FxSettings settings = flat();
  for (int n = 0; n < 1000; ++n) {
    const float x = std::sin(0.05f * static_cast<float>(n));
    ASSERT_EQ(eq.process(settings, x, -x).left, x);
  }
  // The peak is now on, but at mix 0 the output must still be the dry input exactly; this loop
  // looks at the right channel.
  settings.eq_mid_gain = 12.0f;
  settings.eq_mix = 0.0f;
  for (int n = 0; n < 1000; ++n) {
    const float x = std::sin(0.05f * static_cast<float>(n));
    ASSERT_EQ(eq.process(settings, x, -x).right, -x);
  }
}

// Output minus input for a 1 kHz sine, sample by sample.
float deviation(Equalizer& eq, const FxSettings& settings, int n) {
  // One period is 48 samples. Each call also advances the equalizer by one sample, so n must go up
  // by one per call to keep the sine continuous.
  const float x = std::sin(2.0f * std::numbers::pi_v<float> * 1000.0f * static_cast<float>(n) / kRate);
  return std::fabs(eq.process(settings, x, x).left - x);
}

TEST(Equalizer, BandFadesOutOverTenMillisecondsThenLeavesTheSignalAlone) {
  Equalizer eq(kRate);
  FxSettings settings = flat();
  settings.eq_mid_gain = 12.0f;
  int n = 0;
  // 4800 samples are 100 ms, ten fade lengths, so the band is fully in before it is switched off.
  for (; n < 4800; ++n) deviation(eq, settings, n);
  settings.eq_mid_gain = 0.0f;
  float last_half_period = 0.0f;
  for (int i = 0; i < 480; ++i, ++n) {
    const float d = deviation(eq, settings, n);
    // The last 24 samples are half a period and so include a peak of the sine; a single sample
    // could fall on a zero crossing and show no deviation even though the fade still runs.
    if (i >= 456) last_half_period = std::max(last_half_period, d);
  }
  EXPECT_GT(last_half_period, 0.0f) << "still fading after 475 samples";
  for (int i = 0; i < 480; ++i, ++n) ASSERT_EQ(deviation(eq, settings, n), 0.0f) << "removed after 10 ms";
}

TEST(Equalizer, BandTurnedBackDuringItsFadeKeepsItsFilter) {
  Equalizer faded(kRate);
  Equalizer steady(kRate);
  FxSettings on = flat();
  on.eq_mid_gain = 12.0f;
  FxSettings off = on;
  off.eq_mid_gain = 0.0f;
  int n = 0;
  for (; n < 4800; ++n) {
    deviation(faded, on, n);
    deviation(steady, on, n);
  }
  // 100 of the 480 fade samples lower the fade from 1 to about 0.79, so the band is never removed;
  // the 200 samples that follow are more than enough to climb back.
  for (int i = 0; i < 100; ++i, ++n) {
    deviation(faded, off, n);
    deviation(steady, on, n);
  }
  // Back on: the fade climbs again on the same states, so after it is full both run alike.
  for (int i = 0; i < 200; ++i, ++n) {
    deviation(faded, on, n);
    deviation(steady, on, n);
  }
  for (int i = 0; i < 100; ++i, ++n) {
    // Exact equality needs the fade to stop at exactly 1 and the faded filter to have kept running
    // on the same input while it was turned off.
    const float x = std::sin(0.3f * static_cast<float>(n));
    ASSERT_EQ(faded.process(on, x, x).left, steady.process(on, x, x).left) << "sample " << n;
  }
}

TEST(Equalizer, ResetMatchesAFreshEqualizer) {
  Equalizer used(kRate);
  FxSettings settings = flat();
  settings.eq_low_cut = 80.0f;
  settings.eq_low_gain = -4.0f;
  settings.eq_mid_gain = 5.0f;
  settings.eq_high_gain = 3.0f;
  settings.eq_high_cut = 9000.0f;
  // All five bands are on here, so reset() has states, fades and coefficients to clear in each. A
  // leftover fade would show in the first 480 samples of the comparison, while the fresh instance
  // still fades in.
  for (int n = 0; n < 3000; ++n) used.process(settings, std::sin(0.1f * static_cast<float>(n)), 0.2f);
  used.reset();
  Equalizer fresh(kRate);
  for (int n = 0; n < 3000; ++n) {
    const float x = std::sin(0.07f * static_cast<float>(n));
    const StereoFrame a = used.process(settings, x, -x);
    const StereoFrame b = fresh.process(settings, x, -x);
    ASSERT_EQ(a.left, b.left) << "sample " << n;
    ASSERT_EQ(a.right, b.right) << "sample " << n;
  }
}

TEST(Equalizer, StaysFiniteForExtremeSettingsAndInputs) {
  FxSettings wild[4] = {flat(), flat(), flat(), flat()};
  wild[0].eq_low_gain = 30.0f;
  wild[0].eq_low_freq = 10.0f;
  wild[0].eq_mid_gain = 30.0f;
  wild[0].eq_mid_q = 20.0f;
  wild[0].eq_mid_freq = 23999.0f;
  wild[0].eq_high_gain = 30.0f;
  wild[1].eq_low_cut = 1e9f;
  wild[1].eq_high_cut = -1.0f;
  wild[1].eq_mid_gain = -1e9f;
  wild[2].eq_mid_freq = NAN;
  wild[2].eq_mid_gain = 10.0f;
  wild[2].eq_low_gain = INFINITY;
  wild[2].eq_mix = NAN;
  wild[3].eq_mix = 1e9f;
  wild[3].eq_high_gain = -30.0f;
  wild[3].eq_high_freq = 0.0f;
  for (const FxSettings& settings : wild) {
    SCOPED_TRACE(&settings - wild);
    Equalizer eq(kRate);
    for (int n = 0; n < 20000; ++n) {
      // NaN comes on multiples of 97 and infinity on the other multiples of 89; the rest alternate
      // between 1e30 and -1e30, a full swing at Nyquist.
      const float x = n % 97 == 0 ? NAN : (n % 89 == 0 ? INFINITY : (n % 2 == 0 ? 1e30f : -1e30f));
      const StereoFrame out = eq.process(settings, x, -x);
      ASSERT_TRUE(std::isfinite(out.left) && std::isfinite(out.right)) << "sample " << n;
    }
  }
}

}  // namespace
}  // namespace drevolt
