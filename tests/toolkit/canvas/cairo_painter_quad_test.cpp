// Pixel probes of quads, gradients, borders, shadows, clips and scale on offscreen renders.
#include <cmath>
#include <numbers>

#include "tests/toolkit/canvas/canvas_fixture.h"

namespace toolkit::test {
namespace {

// Draws quads into small offscreen images and probes the pixels just inside and just outside the
// edges that radii, borders, shadows, clips and scale should produce. A quad at x = 10 that is 20
// wide owns pixels 10 to 29, and the probes rely on this half-open rule. Images from render start
// black; the shadow test makes a white one of its own. Shadow masks are kept in caches_, which
// lasts for a whole test, so misses can be counted over several renders.
constexpr float kPi = std::numbers::pi_v<float>;
const Rgba8 kQuadBlack = rgb(0, 0, 0);
const Rgba8 kQuadWhite = rgb(255, 255, 255);

// The radii are part of the border, so a rounded quad without a visible border still carries one,
// transparent and of width 0.
Quad quad_at(Rect bounds, CornerRadii radii = {0, 0, 0, 0}) { return {bounds, {Color::transparent(), 0, radii}, {}}; }

// `angle` is in radians: π puts black at the top and π / 2 puts it on the left. It is passed on
// unchecked, which lets a test hand in NaN.
GradientFill black_to_white(float angle) {
  GradientFill fill{angle};
  fill.add_stop(0.0f, Color::black());
  fill.add_stop(1.0f, Color::white());
  return fill;
}

using CairoPainterQuads = CanvasTest;

TEST_F(CairoPainterQuads, RadiiInCornerOrderRoundOnlyTheBottomCorners) {
  // The last two radii belong to the bottom corners. The centre of a corner pixel is 5.5 from the
  // arc's centre on both axes, about 7.8 in all and beyond the radius of 6, so that pixel stays
  // black.
  auto image = render({60, 40}, 1.0f, [](Painter& p) { p.fill_quad(quad_at({10, 10, 40, 20}, {0, 0, 6, 6}), Color::white()); });
  EXPECT_TRUE(near(image->pixel(10, 10), kQuadWhite)) << "top-left stays square";
  EXPECT_TRUE(near(image->pixel(49, 10), kQuadWhite)) << "top-right stays square";
  EXPECT_TRUE(near(image->pixel(49, 29), kQuadBlack)) << "bottom-right is rounded";
  EXPECT_TRUE(near(image->pixel(10, 29), kQuadBlack)) << "bottom-left is rounded";
  EXPECT_TRUE(near(image->pixel(30, 29), kQuadWhite)) << "the bottom edge between the corners";
}

TEST_F(CairoPainterQuads, RadiiAreClampedToHalfTheShorterSide) {
  // A radius of 50 on a 40 × 20 quad acts as 10: a full pill, so the middle of each end is filled.
  auto image = render({60, 40}, 1.0f, [](Painter& p) { p.fill_quad(quad_at({10, 10, 40, 20}, {50, 50, 50, 50}), Color::white()); });
  EXPECT_GT(image->pixel(10, 19).r, 200) << "the curve meets the end's middle";
  EXPECT_GT(image->pixel(49, 20).r, 200);
  // The centre of this pixel is 8.5 from the arc's centre (20, 20) on both axes, about 12 in all
  // and outside the clamped radius of 10.
  EXPECT_TRUE(near(image->pixel(11, 11), kQuadBlack));
  EXPECT_TRUE(near(image->pixel(20, 10), kQuadWhite)) << "the flat part starts one radius in";
}

TEST_F(CairoPainterQuads, GradientAtPiRunsTopToBottomAndAtHalfPiLeftToRight) {
  auto vertical = render({100, 100}, 1.0f, [](Painter& p) { p.fill_quad(quad_at({0, 0, 100, 100}), black_to_white(kPi)); });
  EXPECT_TRUE(near(vertical->pixel(50, 0), kQuadBlack));
  EXPECT_TRUE(near(vertical->pixel(50, 99), kQuadWhite));
  EXPECT_TRUE(near(vertical->pixel(0, 50), vertical->pixel(99, 50))) << "constant along a row";
  // The centre of row 50 lies at 50.5 / 100 of the height, which gives about 128.8.
  EXPECT_NEAR(vertical->pixel(50, 50).r, 128, 2);

  auto horizontal =
      render({100, 100}, 1.0f, [](Painter& p) { p.fill_quad(quad_at({0, 0, 100, 100}), black_to_white(kPi / 2)); });
  EXPECT_TRUE(near(horizontal->pixel(0, 50), kQuadBlack));
  EXPECT_TRUE(near(horizontal->pixel(99, 50), kQuadWhite));
  EXPECT_TRUE(near(horizontal->pixel(50, 0), horizontal->pixel(50, 99))) << "constant along a column";
}

TEST_F(CairoPainterQuads, GradientSpansTheQuadNotTheWindow) {
  // The expected values are 0.025 × 255 = 6.4 and 0.975 × 255 = 248.6. A gradient laid over the
  // whole image would give about 103 at row 40 instead.
  auto image = render({100, 100}, 1.0f, [](Painter& p) { p.fill_quad(quad_at({20, 40, 60, 20}), black_to_white(kPi)); });
  // Rows 40 and 59 sample the gradient at 0.5 / 20 and 19.5 / 20 of the quad's height.
  EXPECT_TRUE(near(image->pixel(50, 40), rgb(6, 6, 6)));
  EXPECT_TRUE(near(image->pixel(50, 59), rgb(249, 249, 249)));
}

TEST_F(CairoPainterQuads, TheBorderLiesInsideTheBounds) {
  auto image = render({40, 40}, 1.0f, [](Painter& p) {
    p.fill_quad({{10, 10, 20, 20}, {Color{1, 0, 0, 1}, 2.0f, {0, 0, 0, 0}}, {}}, Color::transparent());
  });
  const Rgba8 red = rgb(255, 0, 0);
  // A border of 2 takes pixels 10 and 11 on the near sides and 28 and 29 on the far ones. One
  // centred on the edge would spill into column 9 and leave column 11 bare.
  EXPECT_TRUE(near(image->pixel(10, 10), red));
  EXPECT_TRUE(near(image->pixel(11, 20), red));
  EXPECT_TRUE(near(image->pixel(29, 29), red));
  EXPECT_TRUE(near(image->pixel(12, 12), kQuadBlack)) << "a border-only quad leaves its inside alone";
  EXPECT_TRUE(near(image->pixel(9, 20), kQuadBlack)) << "nothing outside the bounds";
  EXPECT_TRUE(near(image->pixel(30, 20), kQuadBlack));
}

TEST_F(CairoPainterQuads, ShadowAtOffsetOneDarkensBelowTheQuadAndNotAbove) {
  for (float blur : {0.0f, 2.0f}) {
    SCOPED_TRACE(blur);
    // A black shadow cannot be seen on black, so this image starts white.
    auto image = std::make_unique<OffscreenImage>(Size{60, 60}, 1.0f, Color::white());
    image->paint(shared_text_engine(), caches_, [&](Painter& p) {
      p.fill_quad({{20, 20, 20, 20}, {}, {Color::black(), 0.0f, 1.0f, blur}}, Color{0.5f, 0.5f, 0.5f, 1});
    });
    EXPECT_TRUE(near(image->pixel(30, 18), kQuadWhite)) << "above";
    // The quad ends with row 39 and the shadow, moved down by 1, with row 40, so this row shows
    // the shadow alone.
    EXPECT_LT(image->pixel(30, 40).r, 200) << "just below";
    EXPECT_TRUE(near(image->pixel(30, 30), rgb(128, 128, 128))) << "the quad covers its shadow";
  }
}

TEST_F(CairoPainterQuads, ShadowMasksAreCachedBySizeRadiiAndBlur) {
  const Quad shadowed{{10, 10, 20, 20}, Border::rounded(4), {Color::black(), 0, 2, 6}};
  // Both quads are 20 by 20 with the same radius and blur, so the second must find the mask that
  // the first one made.
  render({60, 60}, 1.0f, [&](Painter& p) {
    p.fill_quad(shadowed, Color::white());
    p.fill_quad({{30, 30, 20, 20}, Border::rounded(4), {Color::black(), 0, 2, 6}}, Color::white());
  });
  EXPECT_EQ(caches_.shadows.misses(), 1u) << "same size, radii and blur at another place";
  render({60, 60}, 1.0f, [&](Painter& p) { p.fill_quad({{10, 10, 20, 20}, Border::rounded(5), {Color::black(), 0, 2, 6}}, Color::white()); });
  EXPECT_EQ(caches_.shadows.misses(), 2u) << "other radii";
}

TEST_F(CairoPainterQuads, ALayerClipsWhatIsDrawnInside) {
  auto image = render({40, 40}, 1.0f, [](Painter& p) {
    p.push_clip({10, 10, 10, 10});
    p.fill_quad(quad_at({0, 0, 40, 40}), Color::white());
    p.pop_clip();
    p.fill_quad(quad_at({30, 30, 10, 10}), Color{0, 0, 1, 1});
  });
  EXPECT_TRUE(near(image->pixel(15, 15), kQuadWhite));
  EXPECT_TRUE(near(image->pixel(5, 5), kQuadBlack));
  EXPECT_TRUE(near(image->pixel(25, 15), kQuadBlack));
  EXPECT_TRUE(near(image->pixel(35, 35), rgb(0, 0, 255))) << "after the pop nothing is clipped";
}

TEST_F(CairoPainterQuads, NestedLayersIntersectAndAStrayPopIsIgnored) {
  auto image = render({40, 40}, 1.0f, [](Painter& p) {
    // This pop has no push to match and must not upset the two clips that follow. They overlap in
    // x 10 to 20 and y 0 to 20. Each black probe lies inside one clip and outside the other, so a
    // painter that kept just the first or just the last would fail. Both clips are still open when
    // drawing ends.
    p.pop_clip();
    p.push_clip({0, 0, 20, 40});
    p.push_clip({10, 0, 30, 20});
    p.fill_quad(quad_at({0, 0, 40, 40}), Color::white());
  });
  EXPECT_TRUE(near(image->pixel(15, 10), kQuadWhite));
  EXPECT_TRUE(near(image->pixel(5, 10), kQuadBlack));
  EXPECT_TRUE(near(image->pixel(25, 10), kQuadBlack));
  EXPECT_TRUE(near(image->pixel(15, 30), kQuadBlack));
}

TEST_F(CairoPainterQuads, CallsPaintInCallOrder) {
  auto image = render({20, 20}, 1.0f, [](Painter& p) {
    p.fill_quad(quad_at({0, 0, 20, 20}), Color::white());
    p.fill_quad(quad_at({5, 5, 10, 10}), Color{1, 0, 0, 1});
  });
  EXPECT_TRUE(near(image->pixel(10, 10), rgb(255, 0, 0)));
  EXPECT_TRUE(near(image->pixel(2, 2), kQuadWhite));
}

TEST_F(CairoPainterQuads, ScaleTwoDoublesEveryExtent) {
  auto image = render({20, 20}, 2.0f, [](Painter& p) {
    p.fill_quad({{5, 5, 10, 10}, {Color{1, 0, 0, 1}, 1.0f, {0, 0, 0, 0}}, {}}, Color::white());
  });
  // Stops the test here if the size is wrong, since the probes go up to column 30, which a 20
  // pixel wide image does not have.
  ASSERT_EQ(image->width(), 40);
  EXPECT_TRUE(near(image->pixel(9, 20), kQuadBlack));
  EXPECT_TRUE(near(image->pixel(10, 20), rgb(255, 0, 0)));
  EXPECT_TRUE(near(image->pixel(11, 20), rgb(255, 0, 0))) << "a 1 px border is two device pixels";
  EXPECT_TRUE(near(image->pixel(12, 20), kQuadWhite));
  EXPECT_TRUE(near(image->pixel(29, 20), rgb(255, 0, 0)));
  EXPECT_TRUE(near(image->pixel(30, 20), kQuadBlack));
}

TEST_F(CairoPainterQuads, HairlinesAtScaleOneAndThreeQuartersLandOnWholeDevicePixels) {
  // Quarter steps are exact in a float, so the loop visits eight positions, 10 to 11.75.
  for (float x = 10.0f; x < 12.0f; x += 0.25f) {
    SCOPED_TRACE(x);
    // The line is 1.75 device pixels wide. Unsnapped at x = 10 it would run from 16.625 to 18.375,
    // giving one full column between two partly covered ones.
    auto image = render({30, 10}, 1.75f, [&](Painter& p) { p.fill_quad(quad_at({x - 0.5f, 0, 1, 10}), Color::white()); });
    int full = 0;
    for (int column = 0; column < image->width(); ++column) {
      const int value = image->pixel(column, 5).r;
      EXPECT_TRUE(value <= kTolerance || value >= 255 - kTolerance) << "column " << column << " is " << value;
      if (value >= 255 - kTolerance) ++full;
    }
    EXPECT_EQ(full, 2) << "one logical pixel is two device pixels at 1.75, wherever it sits";
  }
}

TEST_F(CairoPainterQuads, NonFiniteQuadsDrawNothingAndLeaveCairoClean) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  // The last two quads are finite but just as unusable: a negative width, and coordinates far
  // beyond the range of an int, where an unchecked conversion is undefined behaviour.
  const Quad bad[] = {
      quad_at({nan, 0, 10, 10}),
      quad_at({0, 0, inf, 10}),
      quad_at({0, 0, 10, 10}, {0, nan, 0, 0}),
      {{0, 0, 10, 10}, {Color::white(), nan, {0, 0, 0, 0}}, {}},
      {{0, 0, 10, 10}, {}, {Color::white(), nan, 0, 0}},
      {{0, 0, 10, 10}, {}, {Color::white(), 0, 0, inf}},
      quad_at({0, 0, -10, 10}),
      quad_at({1e30f, 1e30f, 1e30f, 1e30f}),
  };
  auto image = render({20, 20}, 1.0f, [&](Painter& p) {
    for (const Quad& quad : bad) p.fill_quad(quad, Color::white());
    p.fill_quad(quad_at({0, 0, 10, 10}), black_to_white(nan));
    // Channels that are NaN at full alpha may come out as black or not be drawn at all; both
    // satisfy the check on a black ground.
    p.fill_quad(quad_at({0, 0, 10, 10}), Color{nan, nan, nan, 1});
    // A clip that is not finite has to hide what is drawn under it, not be ignored, or the white
    // quad below would show. It still counts as a push, so the pop matches it.
    p.push_clip({nan, 0, 5, 5});
    p.fill_quad(quad_at({0, 0, 10, 10}), Color::white());
    p.pop_clip();
  });
  EXPECT_EQ(cairo_status(image->context()), CAIRO_STATUS_SUCCESS);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_TRUE(near(image->pixel(x, y), kQuadBlack)) << x << ", " << y;
  }
}

}  // namespace
}  // namespace toolkit::test
