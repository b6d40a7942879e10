/*
 * Checks the helpers that build gain and percentage parameters: range, skew, smoothing and text
 * conversion. Gain is stored as a linear factor but shown and parsed in decibels.
 */
#include "drevolt/params/param_builders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drevolt {
namespace {

TEST(GainParamTest, SpansMinusSixtyDbToTheMaximumWithTheMidpointInTheMiddle) {
  const framework::FloatParameter gain = gain_param(0.0f, 12.0f);
  EXPECT_EQ(gain.name(), "Gain");
  EXPECT_EQ(gain.plain(), 1.0f);
  EXPECT_FLOAT_EQ(gain.range().min(), 0.001f);
  EXPECT_NEAR(gain.range().max(), 3.981072f, 1e-6);
  // The skew is the exponent that brings -24 dB to 0.5. That gain is about 0.0631, or 0.0156 of
  // the linear span, and ln 0.5 / ln 0.0156 is about 0.1666.
  EXPECT_NEAR(gain.range().skew(), 0.16661f, 1e-5);
  // The decibel midpoint between -60 and +12 dB, -24 dB, sits at normalized 0.5.
  EXPECT_NEAR(gain.range().unnormalize(0.5f), db_to_gain(-24.0), 1e-6);
  EXPECT_EQ(gain.unit(), " dB");
  EXPECT_EQ(gain.smoothing().shape, framework::SmoothingKind::Shape::Logarithmic);
  EXPECT_EQ(gain.smoothing().time_ms, 50.0f);
  EXPECT_EQ(gain.value_text(gain.plain()), "0.00");
  EXPECT_EQ(gain.value_text(gain.range().max()), "12.00");
  EXPECT_EQ(gain.parse_text("-6 dB"), static_cast<float>(db_to_gain(-6.0)));
}

TEST(GainParamTest, DecibelsBelowMinusHundredAreSilence) {
  // The cut-off includes -100 itself: the result is exactly 0, not the 0.00001 the formula would
  // give.
  EXPECT_EQ(db_to_gain(-100.0), 0.0);
  EXPECT_DOUBLE_EQ(db_to_gain(20.0), 10.0);
}

TEST(PercentParamTest, IsZeroToOneWithTwoDecimals) {
  const framework::FloatParameter mix = percent_param("Filter Resonance", 0.2f);
  EXPECT_EQ(mix.name(), "Filter Resonance");
  EXPECT_EQ(mix.plain(), 0.2f);
  EXPECT_EQ(mix.range().min(), 0.0f);
  EXPECT_EQ(mix.range().max(), 1.0f);
  EXPECT_EQ(mix.smoothing().shape, framework::SmoothingKind::Shape::Linear);
  EXPECT_EQ(mix.smoothing().time_ms, 20.0f);
  EXPECT_EQ(mix.unit(), "");
  EXPECT_EQ(mix.value_text(0.2f), "0.20");
}

}  // namespace
}  // namespace drevolt
