// A rounded quad whose clip lets none of its corners through is drawn as its square box, by cairo's
// path for boxes: the bytes must be those of its rounded outline under the same clip.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "tests/toolkit/canvas/canvas_fixture.h"
#include "toolkit/canvas/device_pixels.h"
#include "toolkit/canvas/gradient_patterns.h"
#include "toolkit/canvas/quad_drawing.h"
#include "toolkit/canvas/rounded_rect_path.h"

namespace toolkit {
namespace {

// Quads reach up to 60 × 53 logical, 120 × 106 at scale 2, so some run past the image's edges.
constexpr int kWidth = 96;
constexpr int kHeight = 80;

// What cairo draws of the quad's rounded background and border, as draw_quad lays them out.
void draw_rounded(cairo_t* cr, const Quad& quad, const Background& background, float scale) {
  const DeviceRect box = snap_to_device(quad.bounds, scale);
  const CornerRadii radii = device_radii(quad.border.radii, scale, box);
  append_rounded_rect(cr, box.x0, box.y0, box.width(), box.height(), radii);
  if (const Color* color = std::get_if<Color>(&background)) {
    set_source_color(cr, *color);
    cairo_fill(cr);
  } else {
    // The gradient is laid over the whole box, not the clipped part, so its colours do not depend
    // on the clip. The context keeps its own reference to the pattern, which is why it can be
    // destroyed after the fill.
    cairo_pattern_t* pattern =
        angle_gradient_pattern(std::get<GradientFill>(background), box.x0, box.y0, box.width(), box.height());
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
  }
  const int width = snap_width_to_device(quad.border.width, scale);
  if (width == 0 || !(quad.border.color.a > 0.0f)) return;
  // cairo_fill clears the path, so the outline has to be added again for the border.
  append_rounded_rect(cr, box.x0, box.y0, box.width(), box.height(), radii);
  CornerRadii inner{};
  // The inner corner shrinks by the border width and stops at square: with a width of 2, a radius
  // of 3 leaves 1 and a radius of 1 leaves 0.
  for (std::size_t i = 0; i < inner.size(); ++i) inner[i] = std::max(0.0f, radii[i] - float(width));
  append_rounded_rect(cr, box.x0 + width, box.y0 + width, box.width() - 2 * width, box.height() - 2 * width, inner);
  // Counts the inner outline as a hole, so only the ring between the two is painted.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  set_source_color(cr, quad.border.color);
  cairo_fill(cr);
}

// Takes the pixels by value, so both drawings start from the same bytes and the caller's copy
// stays unchanged.
template <typename Draw>
std::vector<std::uint8_t> drawn(std::vector<std::uint8_t> pixels, const DeviceRect& clip, Draw draw) {
  test::draw_clipped(pixels, kWidth, kHeight, clip, draw);
  return pixels;
}

// Tests the clip against a square at each corner, clockwise from the top left. Fractional radii
// round up: a 9-pixel-high box limits a radius of 7 to 4.5, so its square is 5 pixels wide.
bool meets_a_corner(const Quad& quad, float scale, const DeviceRect& clip) {
  const DeviceRect box = snap_to_device(quad.bounds, scale);
  const CornerRadii r = device_radii(quad.border.radii, scale, box);
  const auto side = [&](std::size_t i) { return int(std::ceil(r[i])); };
  const DeviceRect squares[] = {{box.x0, box.y0, box.x0 + side(0), box.y0 + side(0)},
                                {box.x1 - side(1), box.y0, box.x1, box.y0 + side(1)},
                                {box.x1 - side(2), box.y1 - side(2), box.x1, box.y1},
                                {box.x0, box.y1 - side(3), box.x0 + side(3), box.y1}};
  return std::any_of(std::begin(squares), std::end(squares), [&](const DeviceRect& s) { return s.meets(clip); });
}

TEST(QuadOutline, UnderAClipThatShowsNoCornerTheSquareBoxGivesTheRoundedOutlinesBytes) {
  // A fixed seed, so a failing round can be run again.
  std::mt19937 random(49);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const auto color = [&] { return Color{unit(random), unit(random), unit(random), random() % 2 ? 1.0f : unit(random)}; };
  ShadowMasks masks;
  int compared = 0;
  // Counts comparisons, not rounds: a round skipped for showing a corner does not use up one of
  // the 2000.
  for (int round = 0; compared < 2000; ++round) {
    SCOPED_TRACE(round);
    const float scale = random() % 2 ? 1.0f : 2.0f;
    Quad quad{{unit(random) * 20.0f, unit(random) * 20.0f, 10.0f + unit(random) * 30.0f, 8.0f + unit(random) * 25.0f},
              {},
              {}};
    quad.border.radii = {float(random() % 8), float(random() % 8), float(random() % 8), float(random() % 8)};
    if (random() % 2) {
      quad.border.color = color();
      quad.border.width = float(1 + random() % 2);
    }
    Background background = color();
    if (random() % 2) {
      GradientFill gradient;
      // An exact π, which a random float would almost never hit, comes up one time in three to
      // cover an axis-aligned gradient.
      gradient.angle = random() % 3 == 0 ? std::numbers::pi_v<float> : unit(random) * 6.0f;
      gradient.add_stop(0.0f, color());
      gradient.add_stop(1.0f, color());
      background = gradient;
    }
    const auto x0 = int(random() % kWidth);
    const auto y0 = int(random() % kHeight);
    // The start lies inside the image and at least 1 is added, so the clip is never empty, even
    // from column 95.
    const DeviceRect clip{x0, y0, std::min(kWidth, x0 + 1 + int(random() % 90)),
                          std::min(kHeight, y0 + 1 + int(random() % 30))};
    if (meets_a_corner(quad, scale, clip)) continue;
    std::vector<std::uint8_t> start(std::size_t(kWidth) * kHeight * 4);
    // Random bytes underneath make translucent colours blend with varied values, so a difference
    // in coverage or blending is unlikely to stay hidden.
    for (std::uint8_t& byte : start) byte = std::uint8_t(random());
    ASSERT_EQ(drawn(start, clip, [&](cairo_t* cr) { draw_quad(cr, quad, background, scale, masks); }),
              drawn(start, clip, [&](cairo_t* cr) { draw_rounded(cr, quad, background, scale); }));
    ++compared;
  }
}

}  // namespace
}  // namespace toolkit
