// The recording painter's queries, shape paths, gradients and the shape cache.

#include <gtest/gtest.h>

#include <numbers>

#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/paint/shape_cache.h"

namespace toolkit {
namespace {

// These tests feed drawing calls into a RecordingPainter, or shapes into a DrawFrame, and then
// compare the recorded result with exact values. A DrawFrame gathers fills and strokes into a
// geometry in its own coordinates, and draw_geometry places that geometry in the window by an
// offset. The painter keeps its calls in one list, clips included, and the queries pick from that
// list by kind or colour. The ShapeCache tests count how often the builder runs, because that
// count is the only sign of whether a stored geometry was reused.
TEST(RecordingPainter, KeepsEveryCallInOrderAndAnswersQueries) {
  MonospaceTextMeasure measure;
  RecordingPainter painter(measure);
  const Color red{1, 0, 0, 1};
  painter.fill_quad({{0, 0, 10, 10}, {}, {}}, red);
  painter.push_clip({0, 0, 5, 5});
  GradientFill gradient;
  gradient.add_stop(0, red);
  painter.fill_quad({{1, 1, 2, 2}, {}, {}}, gradient);
  painter.pop_clip();
  TextRecord text;
  text.content = "ab";
  painter.draw_text(text);
  EXPECT_EQ(painter.calls().size(), 5u);
  ASSERT_EQ(painter.quads_of(red).size(), 1u);  // the gradient quad is not a solid red quad
  EXPECT_EQ(painter.quads_of(red)[0].bounds, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(painter.quads().size(), 2u);
  ASSERT_EQ(painter.texts().size(), 1u);
  EXPECT_EQ(painter.texts()[0].content, "ab");
}

TEST(RecordingPainter, StrokePointsAreInWindowCoordinates) {
  MonospaceTextMeasure measure;
  RecordingPainter painter(measure);
  DrawFrame frame({20, 20});
  frame.stroke(ShapePath().move_to({1, 2}).line_to({3, 4}), Stroke{});
  // This fill lies between two strokes so that stroke_points has something to leave out: counting
  // it would give six points, not four.
  frame.fill(ShapePath().move_to({9, 9}).line_to({9, 10}), Color::black());
  frame.stroke(ShapePath().arc({10, 10}, 5, 0, std::numbers::pi_v<float> / 2), Stroke{});
  painter.draw_geometry(frame.geometry(), {100, 200});
  const std::vector<Point> points = painter.stroke_points();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0], (Point{101, 202}));
  EXPECT_EQ(points[1], (Point{103, 204}));
  EXPECT_FLOAT_EQ(points[2].x, 115);  // 3 o'clock
  EXPECT_FLOAT_EQ(points[2].y, 210);
  // The cosine of a float quarter turn is not exactly zero, so x gets a tolerance: 100 + 10 + 5 *
  // cos is only very close to 110.
  EXPECT_NEAR(points[3].x, 110, 1e-4);  // a quarter turn clockwise on screen: 6 o'clock
  EXPECT_FLOAT_EQ(points[3].y, 215);
}

TEST(Stroke, DefaultsToRoundCapsAndJoins) {
  const Stroke stroke;
  EXPECT_EQ(stroke.cap, LineCap::Round);
  EXPECT_EQ(stroke.join, LineJoin::Round);
}

TEST(GradientFill, TakesAtMostEightStops) {
  GradientFill gradient;
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(gradient.add_stop(static_cast<float>(i) / 8, Color::white()));
  // The stops at 0/8 to 7/8 fill the gradient; the ninth is refused by the return value and leaves
  // the count at 8.
  EXPECT_FALSE(gradient.add_stop(1, Color::black()));
  EXPECT_EQ(gradient.stop_count, 8u);
}

TEST(ShapeCache, RebuildsExactlyWhenItsKeyOrSizeChanges) {
  ShapeCache<int> cache;
  int builds = 0;
  const auto build = [&](DrawFrame& frame) {
    ++builds;
    frame.fill(ShapePath().circle(frame.center(), 2), Color::white());
  };
  cache.get(1, {10, 10}, build);
  cache.get(1, {10, 10}, build);
  EXPECT_EQ(builds, 1);
  cache.get(2, {10, 10}, build);
  cache.get(2, {12, 10}, build);
  EXPECT_EQ(builds, 3);
  const Geometry& geometry = cache.get(2, {12, 10}, build);
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(geometry.cache_id, cache.id());
  // The revision follows the builds, not the calls to get: key 1, key 2 and the new width make
  // three, while the repeated requests leave it alone.
  EXPECT_EQ(geometry.revision, 3u);
  cache.clear();
  cache.get(2, {12, 10}, build);
  EXPECT_EQ(builds, 4);
}

TEST(ShapeCache, IdsAreUniqueAcrossCachesAndCopies) {
  ShapeCache<int> a;
  ShapeCache<float> b;
  // A copy starts with the same content but needs its own id, since its geometries would otherwise
  // carry the same cache_id as those of the cache it came from.
  const ShapeCache<int> c = a;
  EXPECT_NE(a.id(), 0u);
  EXPECT_NE(a.id(), b.id());
  EXPECT_NE(a.id(), c.id());
}

}  // namespace
}  // namespace toolkit

namespace toolkit {
namespace {

TEST(RecordingPainter, ReplayIssuesTheSameCallsSoFramesCompareEqual) {
  MonospaceTextMeasure measure;
  RecordingPainter first(measure);
  first.fill_quad({{0, 0, 10, 10}, Border::rounded(2), {}}, Color::white());
  first.push_clip({0, 0, 4, 4});
  DrawFrame frame({8, 8});
  frame.stroke(ShapePath().circle({4, 4}, 3), Stroke{});
  first.draw_geometry(frame.geometry(), {1, 1});
  TextRecord text;
  text.content = "x";
  first.draw_text(text);
  first.pop_clip();
  RecordingPainter second(measure);
  first.replay(second);
  EXPECT_EQ(second.calls(), first.calls());
  // One more call must break the equality, which shows that the comparison above looks at the
  // calls.
  second.fill_quad({{0, 0, 1, 1}, {}, {}}, Color::black());
  EXPECT_NE(second.calls(), first.calls());
}

}  // namespace
}  // namespace toolkit
