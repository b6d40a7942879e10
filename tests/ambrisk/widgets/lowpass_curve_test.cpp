/*
 * Draws index ranges of the low-pass curve into a recording painter and compares the recorded
 * stroke points with expected positions. A point's index sets both its x and its frequency, and
 * the filter's attenuation at that frequency sets its y. The fixture's helper wraps the path call
 * for a constant cutoff, so most tests pick only a cutoff and a range.
 */
#include "ambrisk/widgets/chorus_flanger/lowpass_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "drevolt/effects/delay/loop_filter.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {
namespace {

constexpr int kPoints = 118;
constexpr float kLeft = 10.0f;
constexpr float kTop = 30.0f;
constexpr float kHeight = 50.0f;

class LowpassCurve : public ::testing::Test {
 protected:
  // The range is half-open: first 20 and end 30 give ten points.
  std::vector<toolkit::Point> draw(float cutoff_hz, int first, int end) {
    lowpass_curve_path(painter_, kPoints, [cutoff_hz] { return cutoff_hz; }, kLeft, kTop, kHeight, first, end,
                       ACCENT_CYAN, 1.5f);
    return painter_.stroke_points();
  }

  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(LowpassCurve, PutsZeroDecibelsEightPixelsBelowTheTop) {
  const std::vector<toolkit::Point> points = draw(20000.0f, 0, 1);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].x, kLeft + 6.0f);
  EXPECT_NEAR(points[0].y, kTop + 8.0f, 0.01f);  // 100 Hz under a 20 kHz cutoff: barely attenuated
}

// Index 117 of 118 lies near 19.1 kHz, so a 10 Hz cutoff attenuates it far beyond 24 dB and the
// clamp holds it at y = 30 + 8 + 28 = 66, which is 80 - 14.
TEST_F(LowpassCurve, HoldsTwentyFourDecibelsOrMoreFourteenPixelsAboveTheBottom) {
  const std::vector<toolkit::Point> points = draw(10.0f, kPoints - 1, kPoints);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].y, kTop + kHeight - 14.0f);
}

TEST_F(LowpassCurve, PlacesOnePointPerPixelFromTheResponseAtFortyEightKilohertz) {
  const float cutoff = 2000.0f;
  const std::vector<toolkit::Point> points = draw(cutoff, 20, 30);
  ASSERT_EQ(points.size(), 10u);
  for (int i = 20; i < 30; ++i) {
    SCOPED_TRACE(i);
    // The index runs logarithmically from 100 Hz towards 20 kHz: halfway, at 59, it would be about
    // 1414 Hz.
    const float f = 100.0f * std::pow(200.0f, static_cast<float>(i) / kPoints);
    const float db = -20.0f * std::log10(drevolt::lowpass_response(cutoff, f, 48000.0f));
    const toolkit::Point& p = points[static_cast<std::size_t>(i - 20)];
    EXPECT_EQ(p.x, kLeft + 6.0f + static_cast<float>(i));
    EXPECT_NEAR(p.y, kTop + 8.0f + std::clamp(db / 24.0f, 0.0f, 1.0f) * (kHeight - 22.0f), 1e-4f);
  }
  ASSERT_EQ(testing::recorded_strokes(painter_).size(), 1u);
  EXPECT_EQ(testing::recorded_strokes(painter_)[0].stroke.width, 1.5f);
}

// The callback must run once per point, not once per path, so 118 points take 118 reads.
TEST_F(LowpassCurve, ReadsTheCutoffForEveryPoint) {
  int reads = 0;
  lowpass_curve_path(painter_, kPoints, [&] {
    ++reads;
    return 1000.0f;
  }, kLeft, kTop, kHeight, 0, kPoints, TEXT, 1.5f);
  EXPECT_EQ(reads, kPoints);
}

// An end at or below first must leave the painter untouched, without even an empty stroke.
TEST_F(LowpassCurve, DrawsNothingForAnEmptyRange) {
  EXPECT_TRUE(draw(1000.0f, 5, 5).empty());
  EXPECT_TRUE(draw(1000.0f, 9, 3).empty());
  EXPECT_TRUE(painter_.calls().empty());
}

}  // namespace
}  // namespace ambrisk
