/*
 * Compares the point lists behind the effect plots with values worked out by hand. Each builder
 * maps settings into a given rectangle, with x growing from the left edge and y growing downwards,
 * so a larger value has a smaller y. The harmonic tests chain two steps: a shaped cycle is sampled
 * first, and its samples are then turned into levels. Capacity is checked beside size in many
 * tests, so that a list has to be reserved at exactly the length it ends up with.
 */
#include "ambrisk/widgets/curves/curve_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ambrisk/widgets/curves/lfo_curves.h"

namespace ambrisk {
namespace {

using drevolt::DistortionShape;
using toolkit::Point;

// A 400-pixel plot away from the origin.
const toolkit::Rect kPlot{10.0f, 20.0f, 400.0f, 100.0f};
// These three repeat the left, top and height of kPlot and have to change with it.
constexpr float kL = 10.0f;
constexpr float kT = 20.0f;
constexpr float kH = 100.0f;
// Hard clipping at drive 1 without bias leaves inputs from -1 to 1 as they are, so this setting
// serves as the identity in the shaper tests.
const ShaperSettings kClean{DistortionShape::Hard, 1.0f, 0.0f};

void expect_point(Point actual, Point expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(FlangerResponsePoints, PlacesAPointEveryTwoPixelsOverTheWholeWidth) {
  // A delay of 4.8 samples is a whole cycle at 10 kHz: the comb is back at 0 dB at both ends.
  const FlangerComb comb{0.0f, 0.5f, 20000.0f};
  // 400 / 2 = 200 steps and one more point for the right edge, which this plot includes.
  const PointList points = flanger_response_points(comb, 4.8f, kPlot);
  ASSERT_EQ(points.size(), 201u);
  EXPECT_EQ(points.capacity(), 201u);
  // 0 dB lies a third of the way down, at y 53.3.
  expect_point(points.front(), {kL, kT + kH / 3.0f});
  expect_point(points.back(), {kL + 400.0f, kT + kH / 3.0f}, 0.01f);
  EXPECT_EQ(flanger_response_points(comb, 4.8f, {0, 0, 401.9f, 10}).size(), 201u);  // the last at or below the width
}

TEST(LogResponsePoints, SamplesTheCallbackOverTheLogAxisEveryTwoPixels) {
  std::vector<float> asked;
  const PointList points = log_response_points(kPlot, [&](float f) {
    asked.push_back(f);
    return 1.0f;
  });
  // Unlike the flanger plot, this one stops short of the right edge: x offsets run from 0 to 398.
  // A width of 401 lets in offset 400 and gives 201 points.
  ASSERT_EQ(points.size(), 200u);
  EXPECT_EQ(points.capacity(), 200u);
  // The axis spans 42 dB with 6 dB above unity, so a gain of 1 sits 6/42 of the height below the
  // top.
  expect_point(points.front(), {kL, kT + kH * 6.0f / 42.0f});
  expect_point(points.back(), {kL + 398.0f, kT + kH * 6.0f / 42.0f});
  EXPECT_FLOAT_EQ(asked.front(), 20.0f);
  // The axis covers three decades from 20 Hz; the last point is at about 19321 Hz, not at 20 kHz.
  EXPECT_NEAR(asked.back(), 20.0f * std::pow(1000.0f, 398.0f / 400.0f), 0.1f);
  EXPECT_EQ(log_response_points({0, 0, 401.0f, 10}, [](float) { return 1.0f; }).size(), 201u);
}

TEST(LogResponsePoints, HoldsTheAxisEnds) {
  // A gain of 0 has no finite logarithm, so it is raised to a small floor before the conversion.
  const PointList silent = log_response_points(kPlot, [](float) { return 0.0f; });
  EXPECT_EQ(silent.front().y, kT + kH);  // 1e-6 is -120 dB: below the bottom
  // A gain of 100 is +40 dB, far above the top. The clamp returns the edge itself, so exact
  // equality holds.
  const PointList loud = log_response_points(kPlot, [](float) { return 100.0f; });
  EXPECT_EQ(loud.front().y, kT);
}

TEST(LoopResponsePoints, PlacesOnePointPerPixel) {
  // These coefficients pass every frequency at unity, which gives a flat line at 0 dB.
  const PointList open = loop_response_points({1.0f, 0.0f}, 1.0f, kPlot);
  ASSERT_EQ(open.size(), 400u);
  EXPECT_EQ(open.capacity(), 400u);
  expect_point(open.front(), {kL, kT + kH * 6.0f / 42.0f});
  expect_point(open.back(), {kL + 399.0f, kT + kH * 6.0f / 42.0f});
  // The scale multiplies the decibels: a filtered loop sinks twice as far at scale 2.
  const drevolt::LoopFilterCoefficients filtered = drevolt::loop_filter_coefficients(20.0f, 2000.0f, 48000.0f);
  // Point 300 stands for about 3557 Hz, above the 2 kHz cut-off, so there is a real drop to
  // measure. The 0 dB line is subtracted because the scale stretches the distance from that line,
  // not y itself.
  const float once = loop_response_points(filtered, 1.0f, kPlot)[300].y - (kT + kH * 6.0f / 42.0f);
  const float twice = loop_response_points(filtered, 2.0f, kPlot)[300].y - (kT + kH * 6.0f / 42.0f);
  EXPECT_NEAR(twice, 2.0f * once, 1e-3f);
}

TEST(LfoTracePoints, CoversTheLastThreeSecondsEveryThreePixels) {
  const LfoTrace trace{1.0f, 0.0f, 0, drevolt::LfoShape::Sine, 20.0f, 10.0f};
  const double now = 3.25;
  const PointList points = lfo_trace_points(trace, now, kPlot);
  // Offsets 0, 3, up to 399: 133 steps and the first point.
  ASSERT_EQ(points.size(), 134u);
  EXPECT_EQ(points.capacity(), 134u);
  // The plot is 40 ms high with 0 at the bottom. At t = 0.25 the sine is 1, the delay 30 ms and y
  // is 20 + 100 * 0.25 = 45.
  const auto y_at = [&](double t) {
    return kT + kH * (1.0f - (20.0f + 10.0f * float(std::sin(2.0 * 3.141592653589793 * t))) / 40.0f);
  };
  expect_point(points.front(), {kL, y_at(now - 3.0)});
  // The last offset is 399 of 400 pixels, so the newest point lies 0.0075 s before now.
  expect_point(points.back(), {kL + 399.0f, y_at(now - 3.0 * (1.0 - 399.0 / 400.0))});
}

TEST(LfoTracePoints, OffsetsEachVoiceByItsPhaseAndIsNotClamped) {
  const LfoTrace first{2.0f, 0.25f, 0, drevolt::LfoShape::Triangle, 30.0f, 20.0f};
  LfoTrace third = first;
  third.voice_index = 2;  // half a cycle later
  // The newest point is at 10.1325 - 0.0075 = 10.125 s, which at 2 Hz is 20.25 cycles: a quarter
  // into the triangle, its top. Voice index 2 adds 2 * 0.25 of a cycle and lands on the bottom.
  // The top comes out at y = -5, outside the plot.
  const PointList a = lfo_trace_points(first, 10.1325, kPlot);
  const PointList b = lfo_trace_points(third, 10.1325, kPlot);
  // At the newest point the first voice is at its top (30 + 20 ms, above the 40 ms edge), the third at its bottom.
  EXPECT_NEAR(a.back().y, kT + kH * (1.0f - 50.0f / 40.0f), 0.01f);
  EXPECT_NEAR(b.back().y, kT + kH * (1.0f - 10.0f / 40.0f), 0.01f);
}

TEST(LfoTracePoints, StaysSmoothADayAfterTheViewOpened) {
  // In single precision a day's seconds step by 8 ms: the newest point would not move in 1 ms.
  const LfoTrace trace{10.0f, 0.0f, 0, drevolt::LfoShape::Sine, 20.0f, 10.0f};
  const double day = 86400.0;
  const float before = lfo_trace_points(trace, day, kPlot).back().y;
  const float after = lfo_trace_points(trace, day + 0.001, kPlot).back().y;
  const auto y_of_phase = [&](double phase) { return kT + kH * (1.0f - (20.0f + 10.0f * lfo_value(trace.shape, phase)) / 40.0f); };
  const double newest = -3.0 * (1.0 - 399.0 / 400.0);
  EXPECT_NEAR(before, y_of_phase((day + newest) * 10.0), 1e-3f);
  EXPECT_NEAR(after, y_of_phase((day + 0.001 + newest) * 10.0), 1e-3f);
  // At 10 Hz a millisecond is a hundredth of a cycle, which moves this part of the sine by about
  // 1.4 pixels.
  EXPECT_GT(std::fabs(after - before), 1.0f);
}

TEST(TransferCurvePoints, HardAtDriveOneWithoutBiasIsTheDiagonal) {
  const PointList points = transfer_curve_points(kClean, kPlot);
  // 120 equal steps over the width, 3.33 pixels each here; the count does not follow the width.
  ASSERT_EQ(points.size(), 121u);
  EXPECT_EQ(points.capacity(), 121u);
  // Input -1 is at the left and output -1 at the bottom, so the identity runs from the bottom left
  // to the top right.
  expect_point(points.front(), {kL, kT + kH});
  expect_point(points.back(), {kL + 400.0f, kT});
  for (const Point& p : points) {
    SCOPED_TRACE(p.x);
    EXPECT_NEAR(p.y, kT + kH * (1.0f - (p.x - kL) / 400.0f), 1e-3f);
  }
}

TEST(TransferCurvePoints, ClampsTheOutputToTheSquare) {
  for (const Point& p : transfer_curve_points({DistortionShape::Soft, 20.0f, 0.9f}, kPlot)) {
    EXPECT_GE(p.y, kT);
    EXPECT_LE(p.y, kT + kH);
  }
}

TEST(WavePoints, DrawTwoCyclesOfASineAndTheShapedSine) {
  const PointList sine = sine_wave_points(kPlot);
  const PointList clean = shaped_wave_points(kClean, kPlot);
  ASSERT_EQ(sine.size(), 121u);
  ASSERT_EQ(clean.size(), 121u);
  EXPECT_EQ(sine.capacity(), 121u);
  EXPECT_EQ(clean.capacity(), 121u);
  expect_point(sine.front(), {kL, kT + kH / 2.0f});
  expect_point(sine.back(), {kL + 400.0f, kT + kH / 2.0f});
  // Two cycles over 120 steps make 60 per cycle, so the crest is at index 15, and 15 * 400 / 120 =
  // 50 pixels.
  expect_point(sine[15], {kL + 50.0f, kT + kH * 0.05f});  // the first crest, at 0.45 of the height
  for (std::size_t i = 0; i < sine.size(); ++i) expect_point(clean[i], sine[i]);
  // Folded hard, the shaped sine leaves the clean one.
  const PointList folded = shaped_wave_points({DistortionShape::Fold, 20.0f, 0.0f}, kPlot);
  EXPECT_GT(std::fabs(folded[15].y - sine[15].y), 1.0f);
}

TEST(ShapedCycleSamples, HoldOneShapedCycleWithinTheOverdriveLimit) {
  const std::vector<float> clean = shaped_cycle_samples(kClean);
  ASSERT_EQ(clean.size(), 256u);
  EXPECT_EQ(clean.capacity(), 256u);
  EXPECT_EQ(clean[0], 0.0f);
  // 256 samples make one cycle, so index 64 is a quarter and index 192 three quarters of the way.
  EXPECT_NEAR(clean[64], 1.0f, 1e-6f);
  EXPECT_NEAR(clean[192], -1.0f, 1e-6f);
  for (float s : shaped_cycle_samples({DistortionShape::Hard, 10.0f, 0.9f})) {
    EXPECT_LE(s, 1.1f);
    EXPECT_GE(s, -1.1f);
  }
}

TEST(HarmonicLevels, ACleanSineIsTheFundamentalAlone) {
  // Entry k holds harmonic k + 1, and the scale is such that a full sine gives 1.
  const std::vector<float> levels = harmonic_levels(shaped_cycle_samples(kClean), 1.0f, 0.0f);
  ASSERT_EQ(levels.size(), 15u);
  EXPECT_EQ(levels.capacity(), 15u);
  EXPECT_NEAR(levels[0], 1.0f, 1e-4f);
  for (std::size_t k = 1; k < levels.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_LT(levels[k], 1e-4f);
  }
}

TEST(HarmonicLevels, ClippingMakesOddHarmonicsAndBiasEvenOnes) {
  // Clipping both halves alike keeps the wave symmetric, which leaves only odd harmonics. The bias
  // below breaks that symmetry and lets the second one in.
  const std::vector<float> clipped = harmonic_levels(shaped_cycle_samples({DistortionShape::Hard, 4.0f, 0.0f}), 1.0f, 0.0f);
  EXPECT_GT(clipped[2], 0.1f);  // the third
  EXPECT_LT(clipped[1], 1e-3f);
  const std::vector<float> biased = harmonic_levels(shaped_cycle_samples({DistortionShape::Soft, 4.0f, 0.4f}), 1.0f, 0.0f);
  EXPECT_GT(biased[1], 0.03f);  // the second
}

TEST(HarmonicLevels, AreWeightedByTheToneFilter) {
  const std::vector<float> cycle = shaped_cycle_samples({DistortionShape::Hard, 4.0f, 0.0f});
  const std::vector<float> bright = harmonic_levels(cycle, 1.0f, 0.0f);
  const std::vector<float> dark = harmonic_levels(cycle, 0.0f, 0.0f);
  // Index 8 is the ninth harmonic, so 3960 Hz means a fundamental of 440 Hz. Both lists come from
  // the same cycle, so only the tone setting can cause the difference.
  EXPECT_LT(dark[8], bright[8] * 0.5f);  // 3960 Hz, well above the tone filter's 1 kHz
}

}  // namespace
}  // namespace ambrisk
