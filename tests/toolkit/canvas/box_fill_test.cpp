// A quad that is a plain box of one colour, filled by pixman alone, gives the bytes cairo's fill of
// it gives, over any pixels and under any clip; every other quad is left to cairo.
#include "toolkit/canvas/box_fill.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <pixman.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/toolkit/canvas/canvas_fixture.h"
#include "toolkit/canvas/cairo_painter.h"
#include "toolkit/canvas/quad_drawing.h"

namespace toolkit::test {
namespace {

// Compares plain_box and fill_box with CairoPainter by drawing the same quad into two equal pixel
// buffers and checking them byte for byte. One buffer goes through the painter under a cairo clip;
// the other has the box from plain_box filled by pixman, cut to that clip where there is one. A
// fixed seed makes the random rounds repeatable. Two smaller tests cover colour values outside 0
// to 1 and the kinds of quad that must not yield a box.
constexpr int kWidth = 48;
constexpr int kHeight = 40;

// The quad drawn by the cairo painter onto `pixels` (x8r8g8b8) under a clip to `clip`.
void fill_by_cairo(std::vector<std::uint8_t>& pixels, const Quad& quad, const Color& color, float scale,
                   const DeviceRect& clip, CanvasCaches& caches) {
  draw_clipped(pixels, kWidth, kHeight, clip, [&](cairo_t* cr) {
    CairoPainter painter(cr, scale, shared_text_engine(), caches);
    painter.fill_quad(quad, color);
  });
}

// Pixman works on the caller's bytes in place, so `pixels` must outlive the image, and the unref
// frees the image but not the bytes. The stride is in bytes: 48 pixels of 4 bytes are 192.
void fill_by_pixman(std::vector<std::uint8_t>& pixels, const DeviceRect& box, const Color& color) {
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight,
                                                   reinterpret_cast<std::uint32_t*>(pixels.data()), kWidth * 4);
  fill_box(image, box, color);
  pixman_image_unref(image);
}

// One draw in eight is exactly 1, one exactly 0 and one a multiple of 1/255. The other five use
// steps of 1/100000, which mostly fall between 8-bit values and so test the rounding.
float channel(std::mt19937& random) {
  switch (random() % 8) {
    case 0: return 1.0f;
    case 1: return 0.0f;
    case 2: return float(random() % 256) / 255.0f;  // on an 8-bit step
    default: return float(random() % 100001) / 100000.0f;
  }
}

// Alphas at and around cairo's own thresholds: opaque from 0xff00 of 0xffff, nothing below 1/65535.
float alpha(std::mt19937& random) {
  // 0xff00 of 0xffff is about 0.99611, so 0.9961 and 0.99607 sit beside the opaque limit. 7.0e-6
  // and 1.0e-6 are below 1/65535, about 1.5e-5, but above 0, so a box is still expected for them.
  constexpr float kEdges[] = {1.0f, 0.99999f, 0.9961f, 0.99607f, 0.5f, 0.002f, 7.0e-6f, 1.0e-6f};
  if (random() % 3 == 0) return kEdges[random() % std::size(kEdges)];
  return channel(random);
}

using BoxFill = CanvasTest;

TEST_F(BoxFill, APlainBoxGivesCairosBytesOverAnyPixelsUnderAnyClip) {
  constexpr float kScales[] = {1.0f, 1.25f, 1.75f, 2.0f};
  std::mt19937 random(48);
  std::uniform_real_distribution<float> coordinate(-4.0f, 30.0f);
  std::uniform_real_distribution<float> length(0.2f, 24.0f);
  int filled = 0;
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    const float scale = kScales[random() % std::size(kScales)];
    Quad quad{{coordinate(random), coordinate(random), length(random), length(random)}, {}, {}};
    if (random() % 5 == 0) quad.border = {Color::transparent(), 1.5f, {0, 0, 0, 0}};  // a border not seen
    const Color color{channel(random), channel(random), channel(random), alpha(random)};
    const auto x0 = int(random() % kWidth);
    const auto y0 = int(random() % kHeight);
    // The far edges may lie outside the image: x0 = 47 with a width of 48 ends at 95. Clip and
    // quad may also miss each other, and then no byte may change.
    const DeviceRect clip{x0, y0, x0 + 1 + int(random() % kWidth), y0 + 1 + int(random() % kHeight)};
    std::vector<std::uint8_t> by_cairo(std::size_t(kWidth) * kHeight * 4);
    for (std::uint8_t& byte : by_cairo) byte = std::uint8_t(random());
    std::vector<std::uint8_t> by_pixman = by_cairo;

    const std::optional<DeviceRect> box = plain_box(quad, color, scale);
    // Sides go down to 0.2 logical pixels and still need a box, so a thin quad must not be rounded
    // away.
    ASSERT_EQ(box.has_value(), color.a > 0.0f);
    fill_by_cairo(by_cairo, quad, color, scale, clip, caches_);
    // Without a box by_pixman keeps its starting bytes, and the comparison then demands that cairo
    // changed nothing either.
    if (box) fill_by_pixman(by_pixman, box->intersected(clip), color);
    ASSERT_EQ(by_cairo, by_pixman) << "colour " << color.r << " " << color.g << " " << color.b << " " << color.a;
    filled += box.has_value();
  }
  // Two alphas in three come from channel, which gives 0 about once in eight, so about 2750 of the
  // 3000 rounds fill a box. The bound keeps the test from passing on mostly invisible colours.
  EXPECT_GT(filled, 2500);
}

TEST_F(BoxFill, AColourThatIsNotANumberCountsAsCairoCountsIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Quad quad{{3.2f, 4.7f, 20.0f, 11.0f}, {}, {}};
  for (const Color& color : {Color{nan, 0.5f, 0.2f, 0.7f}, Color{0.3f, nan, nan, 1.0f}, Color{1.0f, 0.4f, 0.1f, 2.0f}}) {
    std::vector<std::uint8_t> by_cairo(std::size_t(kWidth) * kHeight * 4, 0x5a);
    std::vector<std::uint8_t> by_pixman = by_cairo;
    const std::optional<DeviceRect> box = plain_box(quad, color, 1.0f);
    ASSERT_TRUE(box.has_value());
    fill_by_cairo(by_cairo, quad, color, 1.0f, {0, 0, kWidth, kHeight}, caches_);
    fill_by_pixman(by_pixman, *box, color);
    EXPECT_EQ(by_cairo, by_pixman);
  }
}

TEST(PlainBox, OnlyAQuadThatDrawsOneVisibleColourOverWholePixelsIsOne) {
  const Rect bounds{2.0f, 3.0f, 20.0f, 10.0f};
  GradientFill gradient;
  // A single stop gives one colour throughout, yet the quad must be refused: the kind of
  // background decides, not how it looks.
  gradient.add_stop(0.0f, Color::white());
  struct Case {
    const char* what;
    Quad quad;
    Background background;
    bool plain;
  };
  // The rounded corner is just 0.4, or 0.6 device pixels at the scale of 1.5, and that already
  // rules a box out.
  const Case cases[] = {
      {"one colour", {bounds, {}, {}}, Color::white(), true},
      {"a border of no colour", {bounds, {Color::transparent(), 2.0f, {}}, {}}, Color::white(), true},
      {"a transparent background", {bounds, {}, {}}, Color::transparent(), false},
      {"a gradient", {bounds, {}, {}}, gradient, false},
      {"a rounded corner", {bounds, {Color::transparent(), 0.0f, {0, 0, 0.4f, 0}}, {}}, Color::white(), false},
      {"a border", {bounds, {Color::black(), 1.0f, {}}, {}}, Color::white(), false},
      {"a shadow", {bounds, {}, {Color{0, 0, 0, 0.5f}, 0.0f, 1.0f, 2.0f}}, Color::white(), false},
      {"no area", {{2.0f, 3.0f, 0.0f, 10.0f}, {}, {}}, Color::white(), false},
      {"a bound not finite", {{std::numeric_limits<float>::infinity(), 3.0f, 4.0f, 10.0f}, {}, {}}, Color::white(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_box(c.quad, c.background, 1.5f).has_value(), c.plain) << c.what;
}

}  // namespace
}  // namespace toolkit::test
