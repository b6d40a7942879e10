/*
 * Checks the delay loop's high cut and low cut through their coefficients and magnitude response,
 * without running audio. Coefficients come from a pair of cut-off frequencies, or are written by
 * hand, and the response is then read at chosen frequencies. The expected coefficients come from a
 * formula kept here, and lowpass_response is held to the same one-pole, so the two response
 * functions must change together.
 */
#include "drevolt/effects/delay/loop_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace drevolt {
namespace {

constexpr float kLoopRate = 48000.0f;
constexpr float kFrequencies[] = {20.0f, 100.0f, 1000.0f, 5000.0f, 12000.0f, 20000.0f};

float one_pole(float hz, float rate) { return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / rate); }

TEST(LoopFilter, KnobEndsLeaveTheLoopOpen) {
  for (float rate : {8000.0f, 44100.0f, kLoopRate, 192000.0f}) {
    SCOPED_TRACE(rate);
    // The knob ends win over the clamp. At 8 kHz a 20000 Hz cut-off held to 3600 Hz would give
    // about 0.94, and the exact 1 below would fail.
    const LoopFilterCoefficients open = loop_filter_coefficients(20.0f, 20000.0f, rate);
    EXPECT_EQ(open.high_cut, 1.0f);
    EXPECT_EQ(open.low_cut, 0.0f);
    for (float f : kFrequencies) EXPECT_EQ(loop_filter_response(open, f, rate), 1.0f) << f;
  }
}

TEST(LoopFilter, ClosedHighCutPassesNothing) {
  for (float f : kFrequencies) EXPECT_EQ(loop_filter_response({0.0f, 0.0f}, f, kLoopRate), 0.0f) << f;
}

TEST(LoopFilter, CutoffsInsideTheRangeGiveOnePoleCoefficients) {
  const LoopFilterCoefficients c = loop_filter_coefficients(300.0f, 3000.0f, kLoopRate);
  EXPECT_FLOAT_EQ(c.low_cut, one_pole(300.0f, kLoopRate));
  EXPECT_FLOAT_EQ(c.high_cut, one_pole(3000.0f, kLoopRate));
  // A band-pass: near unity between the cut-offs, falling outside.
  EXPECT_GT(loop_filter_response(c, 1000.0f, kLoopRate), 0.85f);
  EXPECT_LT(loop_filter_response(c, 30.0f, kLoopRate), 0.15f);
  EXPECT_LT(loop_filter_response(c, 18000.0f, kLoopRate), 0.25f);
}

TEST(LoopFilter, CutoffsAreHeldWithinTenHertzAndPointFourFiveOfTheRate) {
  // 8000 Hz at 8 kHz is above 0.45 * rate; 5 Hz is below 10 Hz.
  const LoopFilterCoefficients c = loop_filter_coefficients(25.0f, 8000.0f, 8000.0f);
  EXPECT_FLOAT_EQ(c.high_cut, one_pole(3600.0f, 8000.0f));
  // The upper limit at 48 kHz is 0.45 * 48000 = 21600 Hz, so 30000 Hz has to respond as 21600 Hz
  // does.
  EXPECT_FLOAT_EQ(lowpass_response(30000.0f, 5000.0f, kLoopRate), lowpass_response(0.45f * kLoopRate, 5000.0f, kLoopRate));
  EXPECT_FLOAT_EQ(lowpass_response(2.0f, 500.0f, kLoopRate), lowpass_response(10.0f, 500.0f, kLoopRate));
}

TEST(LowpassResponse, IsUnityAtDcAndMinusThreeDecibelsNearTheCorner) {
  EXPECT_NEAR(lowpass_response(1000.0f, 0.0f, kLoopRate), 1.0f, 1e-6f);
  EXPECT_NEAR(lowpass_response(1000.0f, 1000.0f, kLoopRate), std::sqrt(0.5f), 0.01f);
  // The same one-pole as the loop's high cut.
  EXPECT_FLOAT_EQ(lowpass_response(2500.0f, 4000.0f, kLoopRate),
                  loop_filter_response(loop_filter_coefficients(20.0f, 2500.0f, kLoopRate), 4000.0f, kLoopRate));
}

}  // namespace
}  // namespace drevolt
