/*
 * Tests the stroke helpers by drawing into a RecordingPainter and reading back the frame, style
 * and points of each stroke. Frames are the shape's bounds grown by the stroke width on each side,
 * while points are checked in window coordinates. Angles given to the arc helpers start at 12
 * o'clock and run clockwise, whereas the recorded path uses screen angles from 3 o'clock, a
 * quarter turn less.
 */
#include "ambrisk/widgets/looks/stroke_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ambrisk/widgets/looks/palette.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {
namespace {

using testing::recorded_strokes;
using testing::RecordedStroke;
using toolkit::Point;
using toolkit::Rect;
using toolkit::ShapePath;

constexpr float kPi = std::numbers::pi_v<float>;

class StrokePaths : public ::testing::Test {
 protected:
  // Must be declared before painter_, which is built on it.
  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(StrokePaths, StrokePathFramesThePathBoundsGrownByTheWidth) {
  ShapePath path;
  path.move_to({10, 20}).line_to({30, 25});
  stroke_path(painter_, path, {10, 20}, {30, 25}, ACCENT, 2.0f);
  const std::vector<RecordedStroke> strokes = recorded_strokes(painter_);
  ASSERT_EQ(strokes.size(), 1u);
  // The bounds (10, 20) to (30, 25) grow by 2 on each side, so 20 by 5 becomes 24 by 9. Round caps
  // reach half the width past the ends, which fits within that margin.
  EXPECT_EQ(strokes[0].frame, (Rect{8, 18, 24, 9}));
  EXPECT_EQ(std::get<Color>(strokes[0].stroke.paint), ACCENT);
  EXPECT_EQ(strokes[0].stroke.width, 2.0f);
  EXPECT_EQ(strokes[0].stroke.cap, toolkit::LineCap::Round);
  EXPECT_EQ(strokes[0].stroke.join, toolkit::LineJoin::Round);
  // The path lands where it was given, in window coordinates.
  EXPECT_EQ(painter_.stroke_points(), (std::vector<Point>{{10, 20}, {30, 25}}));
}

// The corners come from the smaller and larger coordinate on each axis, x 10 to 30 and y 5 to 15,
// so a line drawn leftwards has no negative size. The points keep the order they were given in.
TEST_F(StrokePaths, StrokeLineBoundsAreTheTwoPointsCorners) {
  stroke_line(painter_, TEXT, {30, 5}, {10, 15}, 1.0f);
  const std::vector<RecordedStroke> strokes = recorded_strokes(painter_);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].frame, (Rect{9, 4, 22, 12}));
  EXPECT_EQ(painter_.stroke_points(), (std::vector<Point>{{30, 5}, {10, 15}}));
}

// Sorting the two angles means the arc covers the span between them and does not wrap round the
// other way when they are swapped.
TEST_F(StrokePaths, ArcRunsFromTheSmallerAngleWhicheverComesFirst) {
  const ShapePath forward = arc_path({50, 50}, 20, kPi / 2.0f, 3.0f * kPi / 2.0f);
  const ShapePath backward = arc_path({50, 50}, 20, 3.0f * kPi / 2.0f, kPi / 2.0f);
  ASSERT_EQ(forward.commands().size(), 1u);
  ASSERT_EQ(backward.commands().size(), 1u);
  const auto& a = std::get<ShapePath::Arc>(forward.commands()[0]);
  const auto& b = std::get<ShapePath::Arc>(backward.commands()[0]);
  // The lower half: 3 o'clock through 6 o'clock to 9 o'clock, in screen angles.
  EXPECT_FLOAT_EQ(a.start_angle, 0.0f);
  EXPECT_FLOAT_EQ(a.end_angle, kPi);
  EXPECT_EQ(a.start_angle, b.start_angle);
  EXPECT_EQ(a.end_angle, b.end_angle);
  EXPECT_EQ(a.radius, 20.0f);
}

// The frame depends on centre and radius, not on the angles: 50 - 20 - 3 = 27 and 40 + 6 = 46,
// even for a half circle.
TEST_F(StrokePaths, StrokeArcFramesTheWholeCircle) {
  stroke_arc(painter_, ACCENT, {50, 50}, 20, 3.0f * kPi / 2.0f, kPi / 2.0f, 3.0f);
  const std::vector<RecordedStroke> strokes = recorded_strokes(painter_);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].frame, (Rect{27, 27, 46, 46}));
  const std::vector<Point> ends = painter_.stroke_points();
  ASSERT_EQ(ends.size(), 2u);
  // The ends come from sine and cosine in float, so they are compared with a tolerance.
  EXPECT_NEAR(ends[0].x, 70.0f, 1e-4f);  // 3 o'clock
  EXPECT_NEAR(ends[0].y, 50.0f, 1e-4f);
  EXPECT_NEAR(ends[1].x, 30.0f, 1e-4f);  // 9 o'clock
  EXPECT_NEAR(ends[1].y, 50.0f, 1e-4f);
}

TEST_F(StrokePaths, StrokeArcDrawsTheSameWhicheverAngleComesFirst) {
  toolkit::RecordingPainter reversed(measure_);
  stroke_arc(painter_, ACCENT, {50, 50}, 20, kPi / 2.0f, 3.0f * kPi / 2.0f, 3.0f);
  stroke_arc(reversed, ACCENT, {50, 50}, 20, 3.0f * kPi / 2.0f, kPi / 2.0f, 3.0f);
  EXPECT_EQ(painter_.calls(), reversed.calls());
}

// Each coordinate is judged alone: the 40 beside a NaN x still counts for the height, and the 20
// beside a NaN y for the width. That leaves x 0 to 20 and y 2 to 40, grown by 1. The path itself
// keeps all four points.
TEST_F(StrokePaths, PolylineIgnoresUndefinedCoordinatesInItsBounds) {
  const float nan = std::nanf("");
  stroke_polyline(painter_, {{0, 10}, {nan, 40}, {20, nan}, {5, 2}}, TEXT, 1.0f);
  const std::vector<RecordedStroke> strokes = recorded_strokes(painter_);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].frame, (Rect{-1, 1, 22, 40}));
  EXPECT_EQ(strokes[0].path.commands().size(), 4u);
}

TEST_F(StrokePaths, EmptyListsAndRangesDrawNothing) {
  stroke_polyline(painter_, {}, TEXT, 1.0f);
  // Steps 5 to 4 form an empty range, so no stroke is begun at all.
  stroke_circle_steps(painter_, 5, 4, {0, 0}, 10, TEXT, 1.0f);
  EXPECT_TRUE(painter_.calls().empty());
}

TEST_F(StrokePaths, CircleStepsAreFortyEighthsInScreenAngles) {
  stroke_circle_steps(painter_, 0, 12, {100, 100}, 10, TEXT, 1.0f);
  const std::vector<Point> points = painter_.stroke_points();
  // Both end steps are included, so 0 to 12 gives 13 points, and 12 of 48 steps is a quarter turn.
  ASSERT_EQ(points.size(), 13u);
  EXPECT_NEAR(points[0].x, 110.0f, 1e-4f);  // 3 o'clock
  EXPECT_NEAR(points[0].y, 100.0f, 1e-4f);
  EXPECT_NEAR(points[12].x, 100.0f, 1e-4f);  // a quarter turn clockwise: 6 o'clock
  EXPECT_NEAR(points[12].y, 110.0f, 1e-4f);
  ASSERT_EQ(recorded_strokes(painter_).size(), 1u);
  // The path has to start with a move, so that no line is drawn to the first point from elsewhere.
  EXPECT_TRUE(std::holds_alternative<ShapePath::MoveTo>(recorded_strokes(painter_)[0].path.commands()[0]));
}

}  // namespace
}  // namespace ambrisk
