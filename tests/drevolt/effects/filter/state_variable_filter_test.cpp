/*
 * Runs the filter one stereo frame at a time and judges the result either as a level in dB or as
 * exact samples. One helper measures the settled gain of a sine, the other records a filtered
 * chord, and both build a new filter so no state carries from one call to the next. The response
 * is set before the first frame, while cutoff, resonance and rate go in with each frame. Exact
 * comparison serves where two settings must act as one, a tolerance where a formula gives the
 * expected level.
 */
#include "drevolt/effects/filter/state_variable_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/drevolt/effects/effect_test_signals.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kSvfRate = 44100.0f;

// Gain in dB of one response for a sine, from the RMS after a second of settling.
double gain_db(FxFilterMode mode, float cutoff, float resonance, float hz) {
  StateVariableFilter filter;
  filter.set_response(mode);
  std::vector<float> in, out;
  // Two seconds are run and the first is dropped. At Q 50 and 1000 Hz the ringing dies with a time
  // constant of Q / (pi f), about 16 ms, so nothing of the start-up is left in the RMS.
  for (int n = 0; n < 2 * static_cast<int>(kSvfRate); ++n) {
    const float x = fx_test::sine(hz, n, kSvfRate);
    const float y = filter.process({x, x}, cutoff, resonance, kSvfRate).left;
    if (n < static_cast<int>(kSvfRate)) continue;
    in.push_back(x);
    out.push_back(y);
  }
  return 20.0 * std::log10(test_support::rms(out) / test_support::rms(in));
}

std::vector<float> render(FxFilterMode mode, float cutoff, float resonance, int samples = 4096) {
  StateVariableFilter filter;
  filter.set_response(mode);
  std::vector<float> out;
  for (int n = 0; n < samples; ++n) {
    const float x = fx_test::full_chord(n, kSvfRate);
    out.push_back(filter.process({x, x}, cutoff, resonance, kSvfRate).left);
  }
  return out;
}

TEST(StateVariableFilter, NotchHasANullAtTheCutoffAndPassesFarFromIt) {
  EXPECT_LT(gain_db(FxFilterMode::Notch, 1000.0f, 0.2f, 1000.0f), -50.0);
  EXPECT_NEAR(gain_db(FxFilterMode::Notch, 1000.0f, 0.2f, 50.0f), 0.0, 0.1);
  EXPECT_NEAR(gain_db(FxFilterMode::Notch, 1000.0f, 0.2f, 15000.0f), 0.0, 0.1);
}

TEST(StateVariableFilter, NotchIsLowpassPlusHighpass) {
  const std::vector<float> notch = render(FxFilterMode::Notch, 700.0f, 0.6f);
  const std::vector<float> lp = render(FxFilterMode::Lowpass, 700.0f, 0.6f);
  const std::vector<float> hp = render(FxFilterMode::Highpass, 700.0f, 0.6f);
  // Exact equality is fair here: the three renders share input, cutoff and resonance, so their
  // states agree, and the notch is a single float addition of the other two outputs.
  for (std::size_t n = 0; n < notch.size(); ++n) ASSERT_EQ(notch[n], lp[n] + hp[n]) << n;
}

TEST(StateVariableFilter, CutoffAbovePointFourFiveOfTheRateActsAsThatLimit) {
  // At 44.1 kHz the limit is 19845 Hz.
  const std::vector<float> limit = render(FxFilterMode::Lowpass, 19845.0f, 0.5f);
  EXPECT_EQ(render(FxFilterMode::Lowpass, 20000.0f, 0.5f), limit);
  // A cutoff just below the limit must sound different, or a clamp set too low would pass the
  // check above.
  EXPECT_NE(render(FxFilterMode::Lowpass, 19000.0f, 0.5f), limit);
  // The lower limit is 20 Hz, and NaN counts as that too.
  EXPECT_EQ(render(FxFilterMode::Highpass, 5.0f, 0.5f), render(FxFilterMode::Highpass, 20.0f, 0.5f));
  EXPECT_EQ(render(FxFilterMode::Highpass, NAN, 0.5f), render(FxFilterMode::Highpass, 20.0f, 0.5f));
}

TEST(StateVariableFilter, FullResonanceActsAsQFiftyAtTheCutoff) {
  EXPECT_EQ(render(FxFilterMode::Bandpass, 500.0f, 1.0f), render(FxFilterMode::Bandpass, 500.0f, 0.99f));
  EXPECT_EQ(render(FxFilterMode::Bandpass, 500.0f, -1.0f), render(FxFilterMode::Bandpass, 500.0f, 0.0f));
  // Resonance 1 is held at 0.99, so the damping is 2 * (1 - 0.99) = 0.02 and Q is 1 / 0.02 = 50,
  // about 34 dB at the cutoff.
  EXPECT_NEAR(gain_db(FxFilterMode::Lowpass, 1000.0f, 1.0f, 1000.0f), 20.0 * std::log10(50.0), 0.2);
  // Resonance 0 is Q 0.5: -6 dB at the cutoff.
  EXPECT_NEAR(gain_db(FxFilterMode::Lowpass, 1000.0f, 0.0f, 1000.0f), -6.02, 0.05);
}

TEST(StateVariableFilter, ResponsesAtDcAndFarAbove) {
  EXPECT_NEAR(gain_db(FxFilterMode::Lowpass, 2000.0f, 0.2f, 30.0f), 0.0, 0.01);
  EXPECT_LT(gain_db(FxFilterMode::Lowpass, 200.0f, 0.2f, 10000.0f), -60.0);
  EXPECT_LT(gain_db(FxFilterMode::Highpass, 2000.0f, 0.2f, 30.0f), -60.0);
  EXPECT_LT(gain_db(FxFilterMode::Bandpass, 2000.0f, 0.2f, 30.0f), -30.0);
}

TEST(StateVariableFilter, NonFiniteInputDoesNotPersist) {
  StateVariableFilter filter;
  for (int n = 0; n < 100; ++n) filter.process({fx_test::full_chord(n, kSvfRate), 0.0f}, 1000.0f, 0.5f, kSvfRate);
  // The filter is recursive, so a NaN kept in its state would spoil every later sample. The left
  // state is loaded first, so it has to be dropped as well.
  filter.process({NAN, NAN}, 1000.0f, 0.5f, kSvfRate);
  filter.process({INFINITY, -INFINITY}, 1000.0f, 0.5f, kSvfRate);
  // The states restart from 0: the filter continues as a fresh one would.
  StateVariableFilter fresh;
  for (int n = 0; n < 100; ++n) {
    const float x = fx_test::full_chord(n, kSvfRate);
    const StereoFrame got = filter.process({x, -x}, 1000.0f, 0.5f, kSvfRate);
    const StereoFrame want = fresh.process({x, -x}, 1000.0f, 0.5f, kSvfRate);
    ASSERT_EQ(got.left, want.left) << n;
    ASSERT_EQ(got.right, want.right) << n;
  }
}

TEST(StateVariableFilter, ResetMatchesAFreshFilter) {
  StateVariableFilter used;
  used.set_response(FxFilterMode::Bandpass);
  for (int n = 0; n < 500; ++n) used.process({fx_test::full_chord(n, kSvfRate), 0.5f}, 800.0f, 0.9f, kSvfRate);
  // The response is not set again after this, so the match below also needs reset() to keep
  // Bandpass.
  used.reset();
  StateVariableFilter fresh;
  fresh.set_response(FxFilterMode::Bandpass);
  for (int n = 0; n < 500; ++n) {
    const float x = fx_test::full_chord(n, kSvfRate);
    const StereoFrame got = used.process({x, -x}, 800.0f, 0.9f, kSvfRate);
    const StereoFrame want = fresh.process({x, -x}, 800.0f, 0.9f, kSvfRate);
    ASSERT_EQ(got.left, want.left) << n;
    ASSERT_EQ(got.right, want.right) << n;
  }
}

}  // namespace
}  // namespace drevolt
