#include "toolkit/canvas/quad_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "toolkit/canvas/device_pixels.h"
#include "toolkit/canvas/gradient_patterns.h"
#include "toolkit/canvas/rounded_rect_path.h"

namespace toolkit {
namespace {

// Larger masks than this are not worth their memory; such a shadow is left out.
constexpr int kMaxShadowMaskSide = 8192;

bool all_finite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

bool is_visible(const Color& color) { return color.a > 0.0f; }

// A gradient whose angle is not a number has no direction: it is dropped like a bad coordinate.
bool is_visible(const Background& background) {
  if (const Color* color = std::get_if<Color>(&background)) return is_visible(*color);
  return std::isfinite(std::get<GradientFill>(background).angle);
}

// Far beyond any window; keeps the rounding to device pixels inside int.
constexpr float kMaxDeviceExtent = 1.0e7f;

bool fits_device_range(const Quad& quad, float scale) {
  const Rect& b = quad.bounds;
  const Shadow& s = quad.shadow;
  return std::max({std::abs(b.x), std::abs(b.y), b.width, b.height, std::abs(s.offset_x), std::abs(s.offset_y),
                   s.blur_radius, quad.border.width}) * scale < kMaxDeviceExtent;
}

void fill_with(cairo_t* cr, const Background& background, const DeviceRect& box) {
  if (const Color* color = std::get_if<Color>(&background)) {
    set_source_color(cr, *color);
    cairo_fill(cr);
    return;
  }
  cairo_pattern_t* pattern =
      angle_gradient_pattern(std::get<GradientFill>(background), box.x0, box.y0, box.width(), box.height());
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

// The quad's box moved by the shadow's offset, rounded to whole device pixels.
DeviceRect shadow_box(const DeviceRect& box, const Shadow& shadow, float scale) {
  const int dx = int(std::lround(shadow.offset_x * scale));
  const int dy = int(std::lround(shadow.offset_y * scale));
  return {box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy};
}

void draw_shadow(cairo_t* cr, const Shadow& shadow, const DeviceRect& box, const CornerRadii& radii, float scale,
                 ShadowMasks& shadows) {
  if (!is_visible(shadow.color)) return;
  const DeviceRect shadowed = shadow_box(box, shadow, scale);
  const int blur = snap_blur_to_device(shadow.blur_radius, scale);
  set_source_color(cr, shadow.color);
  if (blur == 0) {
    append_rounded_rect(cr, shadowed.x0, shadowed.y0, box.width(), box.height(), radii);
    cairo_fill(cr);
    return;
  }
  const int margin = ShadowMasks::margin(blur);
  if (box.width() + 2 * margin > kMaxShadowMaskSide || box.height() + 2 * margin > kMaxShadowMaskSide) return;
  cairo_surface_t* mask = shadows.mask(box.width(), box.height(), radii, blur);
  cairo_mask_surface(cr, mask, shadowed.x0 - margin, shadowed.y0 - margin);
}

void draw_border(cairo_t* cr, const Border& border, const DeviceRect& box, const CornerRadii& radii, float scale) {
  const int width = snap_width_to_device(border.width, scale);
  if (width == 0 || !is_visible(border.color)) return;
  append_rounded_rect(cr, box.x0, box.y0, box.width(), box.height(), radii);
  const int inner_w = box.width() - 2 * width;
  const int inner_h = box.height() - 2 * width;
  if (inner_w > 0 && inner_h > 0) {
    CornerRadii inner{};
    for (std::size_t i = 0; i < inner.size(); ++i) inner[i] = std::max(0.0f, radii[i] - float(width));
    append_rounded_rect(cr, box.x0 + width, box.y0 + width, inner_w, inner_h, inner);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  set_source_color(cr, border.color);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A clip edge across a sloped anti-aliased edge changes its pixels; one that leaves it wholly inside
// or outside does not.
bool crosses(const DeviceRect& area, const DeviceRect& clip) {
  return area.meets(clip) && area.intersected(clip) != area;
}

bool is_square(const CornerRadii& radii) {
  return std::all_of(radii.begin(), radii.end(), [](float r) { return r == 0.0f; });
}

// The squares of `box` its rounded corners cover.
std::array<DeviceRect, 4> corner_squares(const DeviceRect& box, const CornerRadii& radii) {
  std::array<int, 4> s{};
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = int(std::ceil(radii[i]));
  return {DeviceRect{box.x0, box.y0, box.x0 + s[0], box.y0 + s[0]},
          DeviceRect{box.x1 - s[1], box.y0, box.x1, box.y0 + s[1]},
          DeviceRect{box.x1 - s[2], box.y1 - s[2], box.x1, box.y1},
          DeviceRect{box.x0, box.y1 - s[3], box.x0 + s[3], box.y1}};
}

// Whether the clip's edges cross one of the rounded corners of `box`.
bool crosses_corners(const DeviceRect& box, const CornerRadii& radii, const DeviceRect& clip) {
  const std::array<DeviceRect, 4> squares = corner_squares(box, radii);
  return std::any_of(squares.begin(), squares.end(), [&](const DeviceRect& square) { return crosses(square, clip); });
}

// The device pixels the clips of `cr` may let through (its matrix is the identity).
DeviceRect clip_pixels(cairo_t* cr) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))};
}

// The radii the outline is drawn with: none where the clip lets no rounded corner through. Away
// from its corners a rounded outline on whole pixels has only straight sides on pixel edges, which
// cairo draws to the same bytes as the square box's, by its far cheaper path for boxes.
CornerRadii outline_radii(cairo_t* cr, const DeviceRect& box, const CornerRadii& radii) {
  if (is_square(radii)) return radii;
  const DeviceRect clip = clip_pixels(cr);
  const std::array<DeviceRect, 4> squares = corner_squares(box, radii);
  const bool shows_a_corner =
      std::any_of(squares.begin(), squares.end(), [&](const DeviceRect& square) { return square.meets(clip); });
  return shows_a_corner ? radii : CornerRadii{};
}

}  // namespace

bool is_drawable(const Quad& quad) {
  const Rect& b = quad.bounds;
  const CornerRadii& r = quad.border.radii;
  return all_finite({b.x, b.y, b.width, b.height, quad.border.width, r[0], r[1], r[2], r[3], quad.shadow.offset_x,
                     quad.shadow.offset_y, quad.shadow.blur_radius}) &&
         b.width > 0.0f && b.height > 0.0f;
}

std::optional<DeviceRect> plain_box(const Quad& quad, const Background& background, float scale) {
  const Color* color = std::get_if<Color>(&background);
  if (color == nullptr || !is_visible(*color) || is_visible(quad.shadow.color)) return std::nullopt;
  if (!is_drawable(quad) || !fits_device_range(quad, scale)) return std::nullopt;
  if (snap_width_to_device(quad.border.width, scale) != 0 && is_visible(quad.border.color)) return std::nullopt;
  const DeviceRect box = snap_to_device(quad.bounds, scale);
  const CornerRadii radii = device_radii(quad.border.radii, scale, box);
  if (!is_square(radii)) return std::nullopt;
  return box;
}

bool drawn_alike_within(const Quad& quad, float scale, const DeviceRect& clip) {
  if (!is_drawable(quad) || !fits_device_range(quad, scale)) return true;
  const DeviceRect box = snap_to_device(quad.bounds, scale);
  const CornerRadii radii = device_radii(quad.border.radii, scale, box);
  if (crosses_corners(box, radii, clip)) return false;
  const Shadow& shadow = quad.shadow;
  if (!is_visible(shadow.color) || snap_blur_to_device(shadow.blur_radius, scale) != 0) return true;
  return !crosses_corners(shadow_box(box, shadow, scale), radii, clip);
}

void draw_quad(cairo_t* cr, const Quad& quad, const Background& background, float scale, ShadowMasks& shadows) {
  if (!is_drawable(quad) || !fits_device_range(quad, scale)) return;
  const DeviceRect box = snap_to_device(quad.bounds, scale);
  const CornerRadii radii = device_radii(quad.border.radii, scale, box);
  draw_shadow(cr, quad.shadow, box, radii, scale, shadows);
  const CornerRadii outline = outline_radii(cr, box, radii);
  if (is_visible(background)) {
    append_rounded_rect(cr, box.x0, box.y0, box.width(), box.height(), outline);
    fill_with(cr, background, box);
  }
  draw_border(cr, quad.border, box, outline, scale);
}

}  // namespace toolkit
