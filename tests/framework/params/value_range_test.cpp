/*
 * Checks the mapping between plain values and the normalized 0 to 1 scale, for float ranges
 * (linear or skewed) and whole-number ranges. Both directions clamp their input, and NaN lands on
 * the minimum, so a caller gets a value inside the range whatever it passes. Snapping is a
 * separate step that works on plain values.
 */
#include "framework/params/value_range.h"
#include "tests/support/float_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace framework {
namespace {

using test_support::kNaN;
using test_support::kInf;

TEST(ValueRangeTest, LinearMapsBothWays) {
  const ValueRange range = ValueRange::linear(0.5f, 12.0f);
  EXPECT_FLOAT_EQ(range.normalize(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(range.normalize(12.0f), 1.0f);
  // The middle of the span: (6.25 - 0.5) / 11.5 = 0.5.
  EXPECT_FLOAT_EQ(range.normalize(6.25f), 0.5f);
  EXPECT_FLOAT_EQ(range.unnormalize(0.5f), 6.25f);
  EXPECT_FLOAT_EQ(range.unnormalize(1.0f), 12.0f);
}

TEST(ValueRangeTest, SkewedFollowsThePowerLaw) {
  const ValueRange range = ValueRange::skewed(40.0f, 8000.0f, 0.5f);
  // ((150 - 40) / 7960)^0.5
  EXPECT_NEAR(range.normalize(150.0f), std::sqrt(110.0 / 7960.0), 1e-6);
  // The way back uses the inverse exponent: 0.5^(1 / 0.5) = 0.25 of the span, which is 2030.
  EXPECT_NEAR(range.unnormalize(0.5f), 40.0 + 0.25 * 7960.0, 1e-3);
  EXPECT_FLOAT_EQ(range.unnormalize(0.0f), 40.0f);
  EXPECT_FLOAT_EQ(range.unnormalize(1.0f), 8000.0f);
}

TEST(ValueRangeTest, SkewOneMapsLikeLinear) {
  const ValueRange range = ValueRange::skewed(0.5f, 2.0f, 1.0f);
  EXPECT_FLOAT_EQ(range.unnormalize(0.5f), 1.25f);
  EXPECT_FLOAT_EQ(range.normalize(1.25f), 0.5f);
}

TEST(ValueRangeTest, RoundTripsAcrossTheRange) {
  // The mix covers a range that crosses zero and skews well below 1, where small errors in the
  // normalized value grow on the way back.
  const std::vector<ValueRange> ranges = {ValueRange::linear(-1.0f, 1.0f), ValueRange::skewed(20.0f, 20000.0f, 0.25f),
                                          ValueRange::skewed(0.001f, 3.981072f, 0.16661f),
                                          ValueRange::skewed(0.05f, 10.0f, 0.35355338f)};
  for (const ValueRange& range : ranges) {
    SCOPED_TRACE(range.skew());
    for (int i = 0; i <= 100; ++i) {
      const float plain = range.min() + (range.max() - range.min()) * static_cast<float>(i) / 100.0f;
      // The tolerance is relative for large values, with a small absolute part for plain values at
      // or near 0, where a relative one alone would vanish.
      EXPECT_NEAR(range.unnormalize(range.normalize(plain)), plain, 1e-5 * std::fabs(plain) + 1e-7);
    }
  }
}

TEST(ValueRangeTest, OutOfRangeAndNaNAreClamped) {
  const ValueRange range = ValueRange::skewed(20.0f, 20000.0f, 0.25f);
  // Infinities go to the end on their side. The results are compared exactly, because a clamped
  // input must land on the end itself.
  const std::vector<std::pair<float, float>> plain_cases = {
      {-5.0f, 0.0f}, {1.0e9f, 1.0f}, {kInf, 1.0f}, {-kInf, 0.0f}, {kNaN, 0.0f}};
  for (const auto& [plain, normalized] : plain_cases) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(range.normalize(plain), normalized);
  }
  const std::vector<std::pair<float, float>> normalized_cases = {
      {-0.5f, 20.0f}, {1.5f, 20000.0f}, {kInf, 20000.0f}, {kNaN, 20.0f}};
  for (const auto& [normalized, plain] : normalized_cases) {
    SCOPED_TRACE(normalized);
    EXPECT_EQ(range.unnormalize(normalized), plain);
  }
}

TEST(ValueRangeTest, EmptyRangeMapsToItsMinimum) {
  // The span is 0, so a plain division would be 0 / 0 and give NaN.
  const ValueRange range = ValueRange::linear(3.0f, 3.0f);
  EXPECT_EQ(range.normalize(3.0f), 0.0f);
  EXPECT_EQ(range.unnormalize(0.7f), 3.0f);
}

TEST(ValueRangeTest, SnapsToTheGridFromTheMinimum) {
  // Grid points count from the minimum, 0.05, 0.15 and so on, not from zero. 0.11 is 0.6 steps
  // above the minimum and goes to 0.15, while 0.09 is 0.4 steps above and goes back to 0.05.
  const ValueRange range = ValueRange::linear(0.05f, 0.95f);
  const std::vector<std::pair<float, float>> cases = {
      {0.05f, 0.05f}, {0.09f, 0.05f}, {0.11f, 0.15f}, {0.94f, 0.95f}, {2.0f, 0.95f}, {-1.0f, 0.05f}};
  for (const auto& [plain, snapped] : cases) {
    SCOPED_TRACE(plain);
    EXPECT_NEAR(range.snap(plain, 0.1f), snapped, 1e-6);
  }
  // A grid that overshoots the top ends at the top.
  EXPECT_FLOAT_EQ(ValueRange::linear(0.0f, 1.0f).snap(0.99f, 0.3f), 0.9f);
  // A step of 0 means no grid, so the value comes back unchanged.
  EXPECT_FLOAT_EQ(ValueRange::linear(0.0f, 1.0f).snap(0.99f, 0.0f), 0.99f);
}

TEST(IntRangeTest, MapsWholeNumbersBothWays) {
  const IntRange range(-2, 2);
  EXPECT_EQ(range.step_count(), 4u);
  EXPECT_FLOAT_EQ(range.normalize(-2), 0.0f);
  EXPECT_FLOAT_EQ(range.normalize(1), 0.75f);
  // The cases sit on both sides of a rounding edge: 0.12 * 4 = 0.48 rounds to step 0, while 0.13 *
  // 4 = 0.52 rounds to step 1, which is -1.
  const std::vector<std::pair<float, int32_t>> cases = {
      {0.0f, -2}, {0.12f, -2}, {0.13f, -1}, {0.5f, 0}, {1.0f, 2}, {-1.0f, -2}, {2.0f, 2}, {kNaN, -2}};
  for (const auto& [normalized, value] : cases) {
    SCOPED_TRACE(normalized);
    EXPECT_EQ(range.unnormalize(normalized), value);
  }
}

TEST(IntRangeTest, NearestRoundsHalvesAwayAndClamps) {
  const IntRange range(0, 15);
  // A half goes up to 3 here, where rounding to even would give 2.
  EXPECT_EQ(range.nearest(2.5), 3);
  EXPECT_EQ(range.nearest(2.49), 2);
  // Far outside int32_t, so the clamp has to come before the conversion to an integer.
  EXPECT_EQ(range.nearest(1.0e30), 15);
  EXPECT_EQ(range.nearest(-1.0e30), 0);
  EXPECT_EQ(range.nearest(std::nan("")), 0);
  // A range with one value has no span to divide by and maps to 0.
  EXPECT_EQ(IntRange(4, 4).normalize(4), 0.0f);
}

}  // namespace
}  // namespace framework
