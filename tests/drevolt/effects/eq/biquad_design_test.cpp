/*
 * Checks design_biquad and design_eq_band by the response their coefficients give, with no table
 * of expected coefficients. An EqBand and a sample rate go in; the result is judged by
 * magnitude(), which evaluates the transfer function, by a sine run through TestBiquad, or by the
 * coefficients themselves. The Design pointer type lets a test put both functions through the same
 * assertions. Near Nyquist the two differ, and there each is held to its own behaviour.
 */
#include "drevolt/effects/eq/biquad_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/drevolt/effects/eq/eq_test_signals.h"

namespace drevolt {
namespace {

using eq_test::magnitude;
using eq_test::measured_gain_db;
using eq_test::TestBiquad;

using Design = BiquadCoefficients (*)(const EqBand&, float);

// The gain is summed over 4800 samples, exactly 100 cycles of 1 kHz, so no partial cycle eats into
// the 0.005 dB tolerance.
TEST(BiquadDesign, SixDecibelPeakMeasuresSixDecibelsAtItsCentreInBothDesigns) {
  const EqBand peak{EqBandKind::Peak, 1000.0f, 6.0f, 1.0f};
  for (Design design : {&design_biquad, &design_eq_band}) {
    SCOPED_TRACE(design == &design_biquad ? "cookbook" : "matched");
    TestBiquad filter{design(peak, 48000.0f)};
    // std::ref makes the std::function step this filter itself instead of a copy.
    EXPECT_NEAR(measured_gain_db(std::ref(filter), 1000.0, 48000.0), 6.0, 0.005);
    EXPECT_NEAR(20.0 * std::log10(magnitude(filter.c, 20.0, 48000.0)), 0.0, 0.05) << "unity far below";
  }
}

TEST(BiquadDesign, MatchedHighCutKeepsSignalAtNyquist) {
  const EqBand cut{EqBandKind::HighCut, 10000.0f, 0.0f, 0.0f};
  const BiquadCoefficients matched = design_eq_band(cut, 48000.0f);
  const BiquadCoefficients cookbook = design_biquad(cut, 48000.0f);
  EXPECT_EQ(matched.b2, 0.0);
  // At z = -1, which is Nyquist, the numerator is b0 - b1 + b2; a zero there would silence 24 kHz.
  EXPECT_GT(std::fabs(matched.b0 - matched.b1 + matched.b2), 0.05) << "no zero at z = -1";
  EXPECT_NEAR(cookbook.b0 - cookbook.b1 + cookbook.b2, 0.0, 1e-12);
  // The analogue Butterworth low-pass is still 1 / sqrt(1 + 2.4^4) = 0.17 at 24 kHz.
  EXPECT_GT(magnitude(matched, 24000.0, 48000.0), 0.15);
  EXPECT_LT(magnitude(cookbook, 24000.0, 48000.0), 1e-9);
  // -3.0103 dB is 10 log10(1/2), the half-power point of a Butterworth response at its cutoff.
  EXPECT_NEAR(20.0 * std::log10(magnitude(matched, 10000.0, 48000.0)), -3.0103, 0.05);
  EXPECT_NEAR(magnitude(matched, 0.0, 48000.0), 1.0, 1e-9);
}

TEST(BiquadDesign, MatchedShelvesHoldUnityOnOneSideAndTheirGainOnTheOther) {
  const double rate = 48000.0;
  const BiquadCoefficients high = design_eq_band({EqBandKind::HighShelf, 2000.0f, 9.0f, 0.0f}, 48000.0f);
  EXPECT_NEAR(magnitude(high, 0.0, rate), 1.0, 1e-9);
  EXPECT_NEAR(20.0 * std::log10(magnitude(high, 20000.0, rate)), 9.0, 0.3);
  const BiquadCoefficients low = design_eq_band({EqBandKind::LowShelf, 300.0f, -9.0f, 0.0f}, 48000.0f);
  EXPECT_NEAR(20.0 * std::log10(magnitude(low, 0.0, rate)), -9.0, 1e-6);
  EXPECT_NEAR(magnitude(low, 20000.0, rate), 1.0, 0.01);
}

// eq_bands switches a 0 dB shelf off, so the design is called directly here. With b0 = 1 and the
// rest 0 the filter returns its input without rounding, hence the exact comparison.
TEST(BiquadDesign, MatchedShelfAtZeroDecibelsIsTheIdentity) {
  for (EqBandKind kind : {EqBandKind::LowShelf, EqBandKind::HighShelf}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(design_eq_band({kind, 1000.0f, 0.0f, 0.0f}, 48000.0f), (BiquadCoefficients{1.0, 0.0, 0.0, 0.0, 0.0}));
  }
}

TEST(BiquadDesign, FrequencyIsHeldBelowHalfTheRate) {
  // 0.49 of 32000 Hz is 15680 Hz.
  const EqBand at_nyquist{EqBandKind::HighShelf, 16000.0f, 6.0f, 0.0f};
  const EqBand at_limit{EqBandKind::HighShelf, 15680.0f, 6.0f, 0.0f};
  EXPECT_EQ(design_biquad(at_nyquist, 32000.0f), design_biquad(at_limit, 32000.0f));
  EXPECT_EQ(design_eq_band(at_nyquist, 32000.0f), design_eq_band(at_limit, 32000.0f));
}

// If the 10 Hz floor won, the design would sit at the sample rate itself, far above Nyquist.
TEST(BiquadDesign, BelowTwentyHertzOfRateTheUpperFrequencyBoundWins) {
  // 0.49 of 10 Hz is below the 10 Hz floor; the design stays below Nyquist at 4.9 Hz.
  for (Design design : {&design_biquad, &design_eq_band}) {
    const BiquadCoefficients high = design({EqBandKind::HighCut, 1000.0f, 0.0f, 0.0f}, 10.0f);
    EXPECT_EQ(high, design({EqBandKind::HighCut, 4.9f, 0.0f, 0.0f}, 10.0f));
    EXPECT_EQ(high, design({EqBandKind::HighCut, 10.0f, 0.0f, 0.0f}, 10.0f));
    EXPECT_TRUE(std::isfinite(high.b0) && std::isfinite(high.a1) && std::isfinite(high.a2));
  }
}

TEST(BiquadDesign, EveryDesignIsFiniteAndStableForExtremeBands) {
  const EqBandKind kinds[] = {EqBandKind::LowCut, EqBandKind::LowShelf, EqBandKind::Peak, EqBandKind::HighShelf,
                              EqBandKind::HighCut};
  // eq_bands passes frequencies through unchanged, so negative, huge and NaN values do reach the
  // design and must be held there.
  const float frequencies[] = {-100.0f, 0.0f, 10.0f, 20.0f, 1000.0f, 19999.0f, 1e9f, NAN};
  // 0.02 dB lies just past the threshold at which eq_bands turns a band on, so these are nearly
  // flat filters.
  const float gains[] = {-30.0f, -0.02f, 0.02f, 30.0f};
  const float qs[] = {0.1f, 1.0f, 20.0f};
  for (float rate : {8000.0f, 44100.0f, 192000.0f}) {
    for (EqBandKind kind : kinds) {
      for (float f : frequencies) {
        for (float g : gains) {
          for (float q : qs) {
            for (Design design : {&design_biquad, &design_eq_band}) {
              const BiquadCoefficients c = design({kind, f, g, q}, rate);
              SCOPED_TRACE(::testing::Message() << rate << " Hz kind " << static_cast<int>(kind) << " f " << f << " g "
                                              << g << " q " << q);
              ASSERT_TRUE(std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) &&
                          std::isfinite(c.a1) && std::isfinite(c.a2));
              // Poles inside the unit circle: |a2| < 1 and |a1| < 1 + a2.
              ASSERT_LT(std::fabs(c.a2), 1.0);
              // For example, a double pole at z = 0.9 gives a1 = -1.8 and a2 = 0.81, and 1.8 <
              // 1.81 just holds.
              ASSERT_LT(std::fabs(c.a1), 1.0 + c.a2);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
