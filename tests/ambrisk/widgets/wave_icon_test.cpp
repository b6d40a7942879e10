/*
 * Draws a wave icon from a callback and checks the recorded segments: their number, position,
 * width and colour. The icon samples the callback from left to right across one cycle, turns each
 * value into a height around the centre and strokes the neighbouring samples together. One test
 * returns a constant beyond the range to show the limit, the other records the phases asked for
 * and the direction of the y axis.
 */
#include "ambrisk/widgets/segmented/wave_icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {
namespace {

class WaveIcon : public ::testing::Test {
 protected:
  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(WaveIcon, AConstantAboveOneIsFortyEightFlatSegmentsAtTheTop) {
  draw_wave_icon(painter_, [](float) { return 2.0f; }, ACCENT, {50, 20}, 24, 10);
  const std::vector<testing::RecordedStroke> strokes = testing::recorded_strokes(painter_);
  ASSERT_EQ(strokes.size(), 48u);
  const std::vector<toolkit::Point> points = painter_.stroke_points();
  // Each of the 48 segments is a separate stroke with its own two end points, which gives 96
  // points.
  ASSERT_EQ(points.size(), 96u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    // The value 2 is held at 1, so the line stays within the box: 20 - 10 / 2 = 15. Unlimited, it
    // would be at 10.
    EXPECT_EQ(points[i].y, 15.0f);  // cy - h / 2
  }
  EXPECT_EQ(points.front().x, 38.0f);
  EXPECT_EQ(points.back().x, 62.0f);
  for (const testing::RecordedStroke& stroke : strokes) {
    EXPECT_EQ(stroke.stroke.width, 1.5f);
    EXPECT_EQ(std::get<Color>(stroke.stroke.paint), ACCENT);
  }
}

TEST_F(WaveIcon, NeverAsksForPhaseOneAndPointsPositiveValuesUp) {
  std::vector<float> phases;
  draw_wave_icon(painter_, [&](float phase) {
    phases.push_back(phase);
    return phase < 0.5f ? 0.5f : -0.5f;
  }, TEXT, {0, 0}, 48, 20);
  // 48 segments have 49 ends, and each is sampled once although two strokes share it. The last
  // phase stops at 0.9999, since 1 would already belong to the next cycle.
  ASSERT_EQ(phases.size(), 49u);
  EXPECT_EQ(phases.front(), 0.0f);
  EXPECT_EQ(phases.back(), 0.9999f);
  const std::vector<toolkit::Point> points = painter_.stroke_points();
  // Screen y grows downwards, so +0.5 in a box 20 px high lies at -0.5 * 10 = -5.
  EXPECT_EQ(points.front().y, -5.0f);
  EXPECT_EQ(points.back().y, 5.0f);
}

}  // namespace
}  // namespace ambrisk
