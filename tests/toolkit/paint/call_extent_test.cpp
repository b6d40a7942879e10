// Where each kind of recorded call can paint, in device pixels, and the clips in force cutting it.
#include "toolkit/paint/call_extent.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/toolkit/support/fake_extents.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/placed_frame.h"
#include "toolkit/paint/shape_cache.h"

namespace toolkit {
namespace {

using test::FakeExtents;

// Quads, texts and vector shapes are measured for the device pixels they may touch, and whole
// recorded frames are then cut by their clips. A Rect gives a position and a size, while a
// DeviceRect gives two corners, so the expected values are left, top, right, bottom. Extents are
// scaled, rounded outwards and widened by one pixel for the fringe. Clips and frame edges cut the
// result afterwards and get no fringe of their own.
Quad quad_at(Rect bounds, Shadow shadow = {}) { return {bounds, {}, shadow}; }

// The plain quad covers 10 to 40 by 20 to 25, and the fringe makes it 9 to 41 by 19 to 26. At
// scale 1.75 its x range is 17.5 to 70, rounded out to 17 and 70, then widened to 16 and 71. A
// quad with no area or a coordinate that is not finite reaches nothing.
TEST(CallExtent, AQuadReachesItsBoundsRoundedOutWithTheFringeAndItsShadowByTheCanvassMargin) {
  const FakeExtents extents;
  struct Case {
    const char* name;
    Quad quad;
    float scale;
    DeviceRect expected;
  };
  // The shadow is moved down by 1 and not sideways, with a blur of 2.
  const Shadow blurred{Color::black(), 0.0f, 1.0f, 2.0f};
  const Case cases[] = {
      {"whole pixels", quad_at({10, 20, 30, 5}), 1.0f, {9, 19, 41, 26}},
      {"fractional edges", quad_at({10.25f, 20.5f, 1.0f, 0.5f}), 1.0f, {9, 19, 13, 22}},
      {"at scale 1.75", quad_at({10, 20, 30, 5}), 1.75f, {16, 34, 71, 45}},
      // Margin 2 × 2 + 3 = 7 around the box moved one pixel down, not the blur radius of 2.
      {"a shadow", quad_at({10, 20, 30, 5}, blurred), 1.0f, {2, 13, 48, 34}},
      {"a transparent shadow", quad_at({10, 20, 30, 5}, {Color::transparent(), 9, 9, 9}), 1.0f, {9, 19, 41, 26}},
      {"no area", quad_at({10, 20, 0, 5}), 1.0f, {}},
      {"not finite", quad_at({std::numeric_limits<float>::quiet_NaN(), 20, 30, 5}), 1.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeviceRect extent = quad_extent(c.quad, extents, c.scale);
    // Emptiness is compared first, and coordinates only for extents that cover something, so an
    // empty result may hold any corners.
    EXPECT_EQ(extent.empty(), c.expected.empty());
    if (!c.expected.empty()) {
      EXPECT_EQ(extent, c.expected) << extent.x0 << " " << extent.y0 << " " << extent.x1 << " " << extent.y1;
    }
  }
}

TEST(CallExtent, TextReachesTheInkBoxTheCanvasGivesCutByItsOwnClip) {
  const FakeExtents extents;
  TextRecord text;
  text.content = "abc";
  text.size = 10.0f;
  text.position = {100, 50};
  // The ink of three characters at size 10 runs from 100 to 118 and from 45 to 55, centred on the
  // text's y; the fringe adds one pixel on each side.
  EXPECT_EQ(text_extent(text, extents, 1.0f), (DeviceRect{99, 44, 119, 56}));
  EXPECT_EQ(text_extent(text, extents, 2.0f), (DeviceRect{199, 89, 237, 111}));
  // The clip starts at x 105 and cuts exactly there, while the other three edges lie within it and
  // stay as they were.
  text.clip = Rect{105, 0, 100, 100};
  EXPECT_EQ(text_extent(text, extents, 1.0f), (DeviceRect{105, 44, 119, 56}));
  text.clip = Rect{0, 0, std::numeric_limits<float>::infinity(), 10};
  EXPECT_TRUE(text_extent(text, extents, 1.0f).empty()) << "a clip that is not finite shows nothing";
  // The clip is removed before the content is emptied, so the last check can only be about the
  // missing text.
  text.clip.reset();
  text.content.clear();
  EXPECT_TRUE(text_extent(text, extents, 1.0f).empty());
}

TEST(CallExtent, StrokesGrowByHalfTheirWidthMoreForSquareCapsAndMitreJoinsAndStayInTheirFrame) {
  const FakeExtents extents;
  // The line is placed at 100, 200 below, so it runs from 110 to 130 at y 210.
  const ShapePath line = ShapePath().move_to({10, 10}).line_to({30, 10});
  struct Case {
    const char* name;
    Stroke stroke;
    DeviceRect expected;
  };
  // A width of 4 reaches 2 to each side, giving 108 to 132 and, with the fringe, 107 to 133.
  // Square caps reach to their corners, 2 × √2 or about 2.83, which rounds out to one pixel more.
  // The mitre case allows 10 pixels for a spike at a join, so its right edge is 130 + 10 + 1 =
  // 141, while its left and top are cut at the frame's 100 and 200.
  const Case cases[] = {
      {"round", {Color::black(), 4.0f, LineCap::Round, LineJoin::Round}, {107, 207, 133, 213}},
      {"square caps", {Color::black(), 4.0f, LineCap::Square, LineJoin::Round}, {106, 206, 134, 214}},
      {"mitre joins", {Color::black(), 2.0f, LineCap::Butt, LineJoin::Miter}, {100, 200, 141, 221}},
      {"no width", {Color::black(), 0.0f, LineCap::Round, LineJoin::Round}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawFrame frame({100, 100});
    frame.stroke(line, c.stroke);
    const DeviceRect extent = geometry_extent(frame.geometry(), {100, 200}, extents, 1.0f);
    EXPECT_EQ(extent.empty(), c.expected.empty());
    if (!c.expected.empty()) {
      EXPECT_EQ(extent, c.expected);
    }
  }
  DrawFrame small({20, 20});
  small.stroke(line, Stroke{Color::black(), 4.0f});
  // The frame ends at 100 + 20 = 120, which cuts the right side only; the bottom at 213 is still
  // above the frame's 220.
  EXPECT_EQ(geometry_extent(small.geometry(), {100, 200}, extents, 1.0f), (DeviceRect{107, 207, 120, 213}))
      << "cut by the frame";
}

TEST(CallExtent, AFillOrAnArcTakesItsWholeCircleAndAFrameTextItsInk) {
  const FakeExtents extents;
  DrawFrame frame({100, 100});
  // Only a short sweep of the arc is used, yet the extent covers the full circle, 40 to 60 plus
  // the fringe. That may be larger than the paint but cannot miss any of it.
  frame.fill(ShapePath().arc({50, 50}, 10, 0.0f, 0.5f), Color::white());
  EXPECT_EQ(geometry_extent(frame.geometry(), {0, 0}, extents, 1.0f), (DeviceRect{39, 39, 61, 61}));
  DrawFrame texts({100, 100});
  FrameText text;
  text.content = "ab";
  text.size = 10.0f;
  text.position = {10, 20};
  texts.fill_text(text);
  // The text's position is added to the frame's: 5 + 10 = 15 and 5 + 20 = 25. Two characters take
  // 12 pixels, so the ink runs from 15 to 27 before the fringe.
  EXPECT_EQ(geometry_extent(texts.geometry(), {5, 5}, extents, 1.0f), (DeviceRect{14, 19, 28, 31}));
  DrawFrame dropped({100, 100});
  // One point that is not a number drops the whole path, including its valid second point.
  dropped.fill(ShapePath().move_to({std::numeric_limits<float>::quiet_NaN(), 0}).line_to({50, 50}), Color::white());
  EXPECT_TRUE(geometry_extent(dropped.geometry(), {0, 0}, extents, 1.0f).empty());
}

TEST(CallExtent, ACachedGeometryAlsoReachesWhereItsRasterIsPlaced) {
  const FakeExtents extents;
  ShapeCache<int> cache;
  // The geometry is a reference obtained from the cache, so the cache has to stay alive while it
  // is measured.
  const Geometry& face = cache.get(1, {20.5f, 20.5f}, [](DrawFrame& frame) {
    frame.fill(ShapePath().move_to({0, 0}).line_to({20.5f, 0}).line_to({20.5f, 20.5f}).close(), Color::white());
  });
  // The vectors would cover 10 .. 31 (10.5 .. 31 rounded out); the raster goes at round(10.5) = 11
  // and is ceil(20.5) = 21 wide, one pixel further.
  EXPECT_EQ(geometry_extent(face, {10.5f, 10.5f}, extents, 1.0f), (DeviceRect{10, 10, 32, 32}));
}

TEST(PlacedFrame, EachCallReachesOnlyWhatTheClipsInForceLetThroughAndAClipReachesNothing) {
  MonospaceTextMeasure measure;
  RecordingPainter painter(measure);
  painter.push_clip({0, 0, 50, 50});
  // Nested clips intersect. This one covers 40 to 140, so together with the outer one only 40 to
  // 50 is left.
  painter.push_clip({40, 40, 100, 100});
  painter.fill_quad(quad_at({0, 0, 200, 200}), Color::white());
  painter.pop_clip();
  painter.fill_quad(quad_at({0, 0, 200, 200}), Color::white());
  painter.pop_clip();
  painter.fill_quad(quad_at({0, 0, 200, 200}), Color::white());
  painter.pop_clip();  // unmatched
  // The calls are placed on a canvas of 120 by 100 pixels, which bounds the last quad once no clip
  // is in force.
  const PlacedFrame frame = place_frame(painter.take_calls(), FakeExtents{}, 1.0f, 120, 100);
  ASSERT_EQ(frame.reaches.size(), 8u);
  // Entries match the eight calls in order. Only the quads at 2, 4 and 6 reach any pixels; pushes
  // and pops keep an empty entry so that the indices still line up.
  const std::vector<DeviceRect> reaches{{}, {}, {40, 40, 50, 50}, {}, {0, 0, 50, 50}, {}, {0, 0, 120, 100}, {}};
  for (std::size_t i = 0; i < reaches.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frame.reaches[i].empty(), reaches[i].empty());
    if (!reaches[i].empty()) {
      EXPECT_EQ(frame.reaches[i], reaches[i]);
    }
  }
  // The clips are indexed by call as well, and this entry is the clip in force when the first quad
  // is painted.
  EXPECT_EQ(frame.clips[2], (DeviceRect{40, 40, 50, 50}));
  EXPECT_EQ(frame.clips[6], (DeviceRect{0, 0, 120, 100}));
  EXPECT_EQ(frame.clips[7], (DeviceRect{0, 0, 120, 100})) << "a pop without its push changes nothing";
}

}  // namespace
}  // namespace toolkit
