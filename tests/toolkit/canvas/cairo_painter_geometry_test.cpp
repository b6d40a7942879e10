// Pixel probes of DrawFrame geometry: strokes, caps, fills, gradients between points, clipping, rasters.
#include <cmath>
#include <numbers>

#include "tests/toolkit/canvas/canvas_fixture.h"
#include "toolkit/paint/shape_cache.h"

namespace toolkit::test {
namespace {

// Records white shapes in a DrawFrame, plays the resulting Geometry through the painter into an
// offscreen image and probes pixels on both sides of each expected edge. Pixels that nothing
// touches stay black, so one channel is enough to judge coverage. The later tests follow a
// Geometry through two caches: ShapeCache decides when the shape is built again, and the rasters
// in caches_ decide when it is turned into pixels again.
const Rgba8 kBlack = rgb(0, 0, 0);
const Rgba8 kWhite = rgb(255, 255, 255);

// The line covers x 10 to 30 and, being 6 wide, y 17 to 23, which is pixel rows 17 to 22. Round
// caps add 3 at each end, reaching x 7 and 33.
Geometry horizontal_line(LineCap cap) {
  DrawFrame frame({40, 40});
  frame.stroke(ShapePath().move_to({10, 20}).line_to({30, 20}), Stroke{Color::white(), 6.0f, cap, LineJoin::Round});
  return frame.take_geometry();
}

using CairoPainterGeometry = CanvasTest;

TEST_F(CairoPainterGeometry, RoundCapsReachHalfTheWidthPastTheEnds) {
  auto round = render({40, 40}, 1.0f, [](Painter& p) { p.draw_geometry(horizontal_line(LineCap::Round), {0, 0}); });
  // The caps' curved edges are antialiased: the pixels whose centres lie 2.5 past the ends are
  // mostly covered, those 3.5 past are not touched.
  EXPECT_GT(round->pixel(7, 20).r, 200) << "pixel centre 2.5 past the start";
  EXPECT_GT(round->pixel(32, 20).r, 200) << "pixel centre 2.5 past the end";
  EXPECT_TRUE(near(round->pixel(6, 20), kBlack)) << "3.5 past the start";
  EXPECT_TRUE(near(round->pixel(33, 20), kBlack));
  EXPECT_TRUE(near(round->pixel(20, 17), kWhite)) << "half the width above the line";
  EXPECT_TRUE(near(round->pixel(20, 16), kBlack));

  auto butt = render({40, 40}, 1.0f, [](Painter& p) { p.draw_geometry(horizontal_line(LineCap::Butt), {0, 0}); });
  EXPECT_TRUE(near(butt->pixel(9, 20), kBlack)) << "a butt cap stops at the end";
  EXPECT_TRUE(near(butt->pixel(10, 20), kWhite));
}

TEST_F(CairoPainterGeometry, GeometryIsPlayedAtItsOriginAndClippedToItsFrame) {
  DrawFrame frame({10, 10});
  // The circle is far larger than the 10 by 10 frame, so the frame's edges alone bound what shows.
  // Played at (20, 10), they leave columns 20 to 29 and rows 10 to 19; the black probes lie one
  // pixel outside on the left, the right and below.
  frame.fill(ShapePath().circle({5, 5}, 20), Color::white());
  const Geometry geometry = frame.take_geometry();
  auto image = render({40, 40}, 1.0f, [&](Painter& p) { p.draw_geometry(geometry, {20, 10}); });
  EXPECT_TRUE(near(image->pixel(20, 10), kWhite));
  EXPECT_TRUE(near(image->pixel(29, 19), kWhite));
  EXPECT_TRUE(near(image->pixel(19, 15), kBlack));
  EXPECT_TRUE(near(image->pixel(30, 15), kBlack));
  EXPECT_TRUE(near(image->pixel(25, 20), kBlack));
}

TEST_F(CairoPainterGeometry, ArcsFollowScreenAnglesClockwise) {
  // From 3 o'clock to 9 o'clock through 6 o'clock: the lower half.
  DrawFrame frame({40, 40});
  frame.stroke(ShapePath().arc({20, 20}, 15, 0.0f, std::numbers::pi_v<float>), Stroke{Color::white(), 2.0f});
  auto image = render({40, 40}, 1.0f, [&](Painter& p) { p.draw_geometry(frame.geometry(), {0, 0}); });
  // The arc's lowest point is y = 20 + 15 = 35. The next probe sits at the top of the same circle,
  // where a sweep in the other direction would have drawn.
  EXPECT_GT(image->pixel(20, 35).r, 200);
  EXPECT_TRUE(near(image->pixel(20, 4), kBlack));
}

TEST_F(CairoPainterGeometry, LinearGradientRunsBetweenItsPointsAndPadsBeyond) {
  DrawFrame frame({40, 40});
  frame.fill(ShapePath().move_to({0, 0}).line_to({40, 0}).line_to({40, 40}).line_to({0, 40}).close(),
             LinearGradient{{0, 10}, {0, 30}, {{0.0f, Color::black()}, {1.0f, Color::white()}}});
  auto image = render({40, 40}, 1.0f, [&](Painter& p) { p.draw_geometry(frame.geometry(), {0, 0}); });
  EXPECT_TRUE(near(image->pixel(5, 2), kBlack));
  EXPECT_TRUE(near(image->pixel(5, 38), kWhite));
  // The centre of row 20 is y = 20.5, which is (20.5 - 10) / 20 = 0.525 of the way, and 0.525 ×
  // 255 is about 134.
  EXPECT_NEAR(image->pixel(5, 20).r, 134, 2);
}

TEST_F(CairoPainterGeometry, ScaleTwoDoublesStrokes) {
  auto image = render({40, 40}, 2.0f, [](Painter& p) { p.draw_geometry(horizontal_line(LineCap::Butt), {0, 0}); });
  // The line's start, x = 10, becomes device column 20, and its upper edge, y = 17, becomes row
  // 34.
  EXPECT_TRUE(near(image->pixel(19, 40), kBlack));
  EXPECT_TRUE(near(image->pixel(20, 40), kWhite));
  EXPECT_TRUE(near(image->pixel(40, 34), kWhite)) << "half of the width 6, doubled, above the centre";
  EXPECT_TRUE(near(image->pixel(40, 33), kBlack));
}

TEST_F(CairoPainterGeometry, NonFinitePathsDrawNothingAndLeaveCairoClean) {
  const float nan = std::nanf("");
  DrawFrame frame({20, 20});
  frame.fill(ShapePath().move_to({0, 0}).line_to({nan, 10}).line_to({10, 10}).close(), Color::white());
  frame.fill(ShapePath().circle({10, 10}, nan), Color::white());
  frame.stroke(ShapePath().arc({10, 10}, 5, 0.0f, nan), Stroke{Color::white(), 2.0f});
  frame.stroke(ShapePath().move_to({0, 0}).line_to({10, 10}), Stroke{Color::white(), nan});
  frame.fill(ShapePath().circle({10, 10}, 5), LinearGradient{{nan, 0}, {0, 1}, {{0.0f, Color::white()}}});
  FrameText text;
  text.content = "nan";
  text.position = {nan, 5};
  frame.fill_text(text);
  auto image = render({20, 20}, 1.0f, [&](Painter& p) {
    p.draw_geometry(frame.geometry(), {0, 0});
    p.draw_geometry(frame.geometry(), {nan, 0});
  });
  // A cairo context keeps its first error and draws nothing afterwards, so a broken context would
  // also leave a black image. Only the status tells that apart from shapes that were properly
  // skipped.
  EXPECT_EQ(cairo_status(image->context()), CAIRO_STATUS_SUCCESS);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_TRUE(near(image->pixel(x, y), kBlack)) << x << ", " << y;
  }
}

struct FaceKey {
  float value = 0.0f;
  // Keys are compared by value, so two keys built separately from the same number stand for the
  // same shape. A NaN would never equal itself.
  bool operator==(const FaceKey&) const = default;
};

TEST_F(CairoPainterGeometry, ShapeCacheRebuildsExactlyWhenKeyOrBoundsChange) {
  ShapeCache<FaceKey> cache;
  int builds = 0;
  const auto build = [&](DrawFrame& frame) {
    ++builds;
    frame.fill(ShapePath().circle(frame.center(), 5), Color::white());
  };
  // `builds_after` is a running total. The second and fifth steps repeat the key and size before
  // them and add nothing; the third changes the key alone, the fourth the size alone, and the
  // sixth the key again.
  const struct {
    FaceKey key;
    Size size;
    int builds_after;
  } steps[] = {
      {{0.5f}, {20, 20}, 1}, {{0.5f}, {20, 20}, 1}, {{0.6f}, {20, 20}, 2},
      {{0.6f}, {24, 20}, 3}, {{0.6f}, {24, 20}, 3}, {{0.5f}, {24, 20}, 4},
  };
  for (const auto& step : steps) {
    const Geometry& geometry = cache.get(step.key, step.size, build);
    EXPECT_EQ(builds, step.builds_after);
    EXPECT_EQ(geometry.cache_id, cache.id());
    // The revision is 1 after the first build and goes up by one with each rebuild, so it matches
    // the count here.
    EXPECT_EQ(geometry.revision, std::uint64_t(builds));
  }
}

TEST_F(CairoPainterGeometry, ShapeCacheIdsAreUniqueAcrossCaches) {
  ShapeCache<FaceKey> a;
  ShapeCache<int> b;
  // A copy needs an id of its own. Both caches can go on to build different shapes under the same
  // revision number, and the id is then what keeps them apart.
  ShapeCache<FaceKey> c(a);
  EXPECT_NE(a.id(), 0u);
  EXPECT_NE(a.id(), b.id());
  EXPECT_NE(a.id(), c.id());
  EXPECT_NE(b.id(), c.id());
}

TEST_F(CairoPainterGeometry, CachedGeometryIsRasterisedOncePerRevisionAndScale) {
  ShapeCache<FaceKey> cache;
  const auto build = [](DrawFrame& frame) { frame.fill(ShapePath().circle(frame.center(), 8), Color::white()); };
  // Each call renders into a new image, but `cache` and caches_ live through the whole test, so
  // the raster count adds up over the draws.
  const auto draw_at = [&](float value, float scale) {
    return render({40, 40}, scale, [&](Painter& p) { p.draw_geometry(cache.get({value}, {20, 20}, build), {10, 10}); });
  };
  auto first = draw_at(0.5f, 1.0f);
  auto again = draw_at(0.5f, 1.0f);
  EXPECT_EQ(caches_.rasters.builds(), 1u);
  EXPECT_TRUE(near(again->pixel(20, 20), kWhite));
  // This pixel is inside the frame, which starts at (10, 10), but about 12 from the circle's
  // centre and so outside its radius of 8.
  EXPECT_TRUE(near(again->pixel(11, 11), kBlack));
  draw_at(0.7f, 1.0f);
  EXPECT_EQ(caches_.rasters.builds(), 2u) << "a new revision";
  // The key and size are as before, so the geometry keeps its revision and the scale is the one
  // thing that differs.
  auto scaled = draw_at(0.7f, 2.0f);
  EXPECT_EQ(caches_.rasters.builds(), 3u) << "another scale";
  EXPECT_TRUE(near(scaled->pixel(40, 40), kWhite));
  EXPECT_TRUE(near(scaled->pixel(40, 23), kBlack)) << "radius 8 doubled is 16 device pixels";
  EXPECT_TRUE(near(scaled->pixel(40, 25), kWhite));
}

}  // namespace
}  // namespace toolkit::test
