/*
 * Drives FilterEffect one stereo frame at a time, with the settings and the sample rate passed on
 * every call and the filter states kept inside the effect. The mix and mode tests run a second
 * filter beside it on the same input and require equal output, so both must start fresh and be
 * stepped once per sample. The last test only asks for finite output.
 */
#include "drevolt/effects/filter/filter_effect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/drevolt/effects/effect_test_signals.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kFilterRate = 44100.0f;

FxSettings filter_settings(FxFilterMode mode, float cutoff, float resonance, float mix) {
  FxSettings s;
  s.fxfilter_mode = mode;
  s.fxfilter_cutoff = cutoff;
  s.fxfilter_res = resonance;
  s.fxfilter_mix = mix;
  return s;
}

TEST(FilterEffect, MixBlendsEachChannelWithItsOwnFilter) {
  FilterEffect effect;
  StateVariableFilter filter;
  // The effect takes its mode from the settings, while the bare filter has to be given its
  // response before the first frame.
  filter.set_response(FxFilterMode::Highpass);
  const FxSettings s = filter_settings(FxFilterMode::Highpass, 500.0f, 0.3f, 0.25f);
  for (int n = 0; n < 1000; ++n) {
    const float xl = fx_test::full_chord(n, kFilterRate);
    const float xr = fx_test::sine(3000.0f, n, kFilterRate);
    const StereoFrame out = effect.process(s, {xl, xr}, kFilterRate);
    const StereoFrame y = filter.process({xl, xr}, 500.0f, 0.3f, kFilterRate);
    // The blend is written in this form because the comparison is exact: x * 0.75 + y * 0.25 could
    // round differently. Different signals left and right expose swapped channels or shared
    // states.
    ASSERT_EQ(out.left, xl + (y.left - xl) * 0.25f) << n;
    ASSERT_EQ(out.right, xr + (y.right - xr) * 0.25f) << n;
  }
}

TEST(FilterEffect, ModeOutsideTheFourResponsesIsLowpass) {
  FilterEffect unknown, lowpass;
  const FxSettings odd = filter_settings(static_cast<FxFilterMode>(7), 500.0f, 0.3f, 1.0f);
  const FxSettings lp = filter_settings(FxFilterMode::Lowpass, 500.0f, 0.3f, 1.0f);
  for (int n = 0; n < 1000; ++n) {
    const float x = fx_test::full_chord(n, kFilterRate);
    ASSERT_EQ(unknown.process(odd, {x, x}, kFilterRate).left, lowpass.process(lp, {x, x}, kFilterRate).left) << n;
  }
}

// Resonance and cutoff at their ends, moving every sample, on a full chord: nothing non-finite.
TEST(FilterEffect, ExtremeAndSweptSettingsStayFinite) {
  const FxFilterMode modes[] = {FxFilterMode::Lowpass, FxFilterMode::Highpass, FxFilterMode::Bandpass,
                                FxFilterMode::Notch};
  for (FxFilterMode mode : modes) {
    for (float resonance : {0.0f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << " resonance " << resonance);
      FilterEffect effect;
      for (int n = 0; n < 8192; ++n) {
        // Exponential sweep 20 Hz .. 20 kHz and back, then the ends held.
        const float t = std::fabs(std::sin(static_cast<float>(n) / 8192.0f * static_cast<float>(M_PI)));
        // The exponent rises from 0 to 1 at n = 4096, where the cutoff is 20 kHz, and is back to
        // about 0.71 (2.6 kHz) by n = 6144. From there it is n % 2, so the cutoff jumps between 20
        // Hz on even samples and 20 kHz on odd ones.
        const float cutoff = 20.0f * std::pow(1000.0f, n < 6144 ? t : static_cast<float>(n % 2));
        const FxSettings s = filter_settings(mode, cutoff, resonance, 1.0f);
        const float x = fx_test::full_chord(n, kFilterRate);
        const StereoFrame out = effect.process(s, {x, -x}, kFilterRate);
        ASSERT_TRUE(std::isfinite(out.left) && std::isfinite(out.right)) << n;
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
