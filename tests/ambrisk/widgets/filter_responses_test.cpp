/*
 * Checks the response functions behind the filter and equaliser curves against known points of
 * each filter shape: the gain at the cutoff, the slope well below it, and the limits where a stage
 * has no effect. Most tests sweep one shared list of frequencies at a fixed sample rate. Exact
 * comparisons are used where an input is clamped or a band skipped, since both sides then run the
 * same arithmetic; tolerances cover the rest.
 */
#include "ambrisk/widgets/curves/filter_responses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drevolt/effects/delay/loop_filter.h"

namespace ambrisk {
namespace {

constexpr float kRate = 48000.0f;
// The highest entry stays below 24 kHz, half the sample rate.
const float kFrequencies[] = {20.0f, 55.0f, 200.0f, 1000.0f, 3000.0f, 9000.0f, 19000.0f, 23000.0f};

TEST(FilterResponse2nd, TreatsACutoffOfZeroAsTwentyHertz) {
  for (float f : kFrequencies) {
    SCOPED_TRACE(f);
    EXPECT_EQ(filter_response_2nd(0.0f, f, kRate), filter_response_2nd(20.0f, f, kRate));
  }
}

TEST(FilterResponse2nd, IsOneOverRootTwoAtTheCutoffAndPassesHighs) {
  for (float cutoff : {20.0f, 80.0f, 400.0f, 2000.0f}) {
    SCOPED_TRACE(cutoff);
    EXPECT_NEAR(filter_response_2nd(cutoff, cutoff, kRate), 1.0f / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(filter_response_2nd(cutoff, 20000.0f, kRate), 1.0f, 1e-4f);
    // A second-order slope falls with the square of the frequency: at an eighth of the cutoff the
    // gain is about 1/64, or 0.016, just under the limit.
    EXPECT_LT(filter_response_2nd(cutoff, cutoff / 8.0f, kRate), 0.02f);  // 12 dB per octave, three octaves down
  }
}

TEST(FilterResponse4th, BranchesAreHalfAtTheCrossoverAndAlwaysSumToOne) {
  for (float crossover : {60.0f, 250.0f, 1200.0f}) {
    SCOPED_TRACE(crossover);
    const CrossoverResponse at = filter_response_4th(crossover, crossover, kRate);
    EXPECT_NEAR(at.low, 0.5f, 1e-5f);
    EXPECT_NEAR(at.high, 0.5f, 1e-5f);
    for (float f : kFrequencies) {
      SCOPED_TRACE(f);
      const CrossoverResponse r = filter_response_4th(crossover, f, kRate);
      // The two magnitudes themselves add up to one, which holds for branches that stay in phase
      // with each other.
      EXPECT_NEAR(r.low + r.high, 1.0f, 1e-6f);
    }
  }
}

TEST(FilterResponseGain, FullToneWithoutPresenceIsUnityEverywhere) {
  for (float f : kFrequencies) {
    SCOPED_TRACE(f);
    EXPECT_NEAR(filter_response_gain(1.0f, 0.0f, f, kRate), 1.0f, 1e-5f);
  }
}

TEST(FilterResponseGain, NoToneFollowsTheOneKilohertzOnePole) {
  for (float f : kFrequencies) {
    SCOPED_TRACE(f);
    EXPECT_NEAR(filter_response_gain(0.0f, 0.0f, f, kRate), drevolt::lowpass_response(1000.0f, f, kRate), 1e-5f);
  }
}

TEST(FilterResponseGain, ClampsTheTone) {
  for (float f : kFrequencies) {
    SCOPED_TRACE(f);
    EXPECT_EQ(filter_response_gain(-3.0f, 4.0f, f, kRate), filter_response_gain(0.0f, 4.0f, f, kRate));
    EXPECT_EQ(filter_response_gain(7.0f, 4.0f, f, kRate), filter_response_gain(1.0f, 4.0f, f, kRate));
  }
}

TEST(FilterResponseGain, PresenceLiftsTheHighsOnly) {
  const float lifted_db = 20.0f * std::log10(filter_response_gain(1.0f, 6.0f, 15000.0f, kRate));
  EXPECT_NEAR(lifted_db, 6.0f, 0.5f);
  EXPECT_NEAR(filter_response_gain(1.0f, 6.0f, 50.0f, kRate), 1.0f, 0.01f);
}

TEST(EqResponseDb, IsZeroEverywhereWhenEveryBandIsAbsent) {
  // Low cut at 20 Hz, gains within 0.01 dB, high cut at 20 kHz: nothing is on.
  const drevolt::EqBandSettings flat{20.0f, 120.0f, 0.005f, 1000.0f, -0.01f, 1.0f, 6000.0f, 0.0f, 20000.0f};
  for (float f : kFrequencies) {
    SCOPED_TRACE(f);
    // Exact zero, not a tolerance: a gain of 0.005 dB must be skipped outright, as computing that
    // band would leave a small residue.
    EXPECT_EQ(eq_response_db(flat, f, kRate), 0.0f);
  }
}

TEST(EqResponseDb, SumsThePresentBands) {
  const drevolt::EqBandSettings peak{20.0f, 120.0f, 0.0f, 1000.0f, 6.0f, 1.0f, 6000.0f, 0.0f, 20000.0f};
  EXPECT_NEAR(eq_response_db(peak, 1000.0f, kRate), 6.0f, 0.05f);
  EXPECT_NEAR(eq_response_db(peak, 30.0f, kRate), 0.0f, 0.05f);
  const drevolt::EqBandSettings cut{1000.0f, 120.0f, 0.0f, 1000.0f, 0.0f, 1.0f, 6000.0f, 0.0f, 20000.0f};
  // The first field is the low cut. At its own cutoff the gain is 1/√2, which is -3.01 dB.
  EXPECT_NEAR(eq_response_db(cut, 1000.0f, kRate), -3.01f, 0.05f);
}

}  // namespace
}  // namespace ambrisk
