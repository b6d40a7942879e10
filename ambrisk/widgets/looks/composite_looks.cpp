/*
 * Builds panels, wells and control faces by stacking quads, later ones blending over earlier ones,
 * so the order of the fills is part of each look. Where a look takes an alpha, every layer is
 * scaled by it and the stack fades as one. The glint of a panel or well lies on the pixel row just
 * below the given bounds, so the caller has to leave room for it.
 */
#include "ambrisk/widgets/looks/composite_looks.h"

#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/palette.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using drevolt::nan_max;
using drevolt::nan_min;
using toolkit::Border;
using toolkit::Quad;
using toolkit::Rect;

// Shades cover this many pixels at the top, but at most half the height.
constexpr float kShadePixels = 3.0f;

// Multiplies the colour's own alpha rather than replacing it: BLACK_A55 at alpha 0.5 ends at
// 0.275.
Color faded(Color color, float alpha) { return color.with_alpha(color.a * alpha); }

// Turns pixels into a gradient offset: a height of 30 gives 0.1, a height of 4 would give 0.75 and
// is held at 0.5. The floor of 1 keeps the division away from zero and negative heights.
float shade_end(float height) { return nan_min(kShadePixels / nan_max(height, 1.0f), 0.5f); }

// Black at `alpha` fading to transparent over the top pixels of a face `height` high.
toolkit::GradientFill top_shade(float height, float alpha) {
  return vertical_gradient({{0.0f, faded(BLACK_A55, alpha)}, {shade_end(height), Color::transparent()}});
}

void fill(toolkit::Painter& painter, const Rect& bounds, float radius, const toolkit::Background& background) {
  painter.fill_quad(Quad{bounds, Border::rounded(radius), {}}, background);
}

}  // namespace

void inset_panel(toolkit::Painter& painter, const Rect& bounds) {
  const auto [x, y, w, h] = bounds;
  painter.fill_quad(Quad{bounds, Border{SHADOW, 1.0f, {4.0f, 4.0f, 4.0f, 4.0f}}, {}}, SURFACE_DEEPEST);
  // One pixel in on each side keeps the shade off the border, and radius 3 follows the inside of
  // the 4-pixel corner.
  const Rect inner{x + 1.0f, y + 1.0f, nan_max(w - 2.0f, 0.0f), nan_max(h - 2.0f, 0.0f)};
  fill(painter, inner, 3.0f, top_shade(h - 2.0f, 1.0f));
  fill(painter, {x + 4.0f, y + h, nan_max(w - 8.0f, 0.0f), 1.0f}, 0.0f, HIGHLIGHT_A07);
}

void well_fill(toolkit::Painter& painter, const Rect& bounds, float radius, float alpha) {
  const auto [x, y, w, h] = bounds;
  fill(painter, bounds, radius, faded(SURFACE_WELL, alpha));
  fill(painter, bounds, radius, top_shade(h, alpha));
  // Starts the glint past the rounded corner. With w = 10 and radius 8 the inset stops at 5 and
  // the line shrinks to nothing.
  const float inset = nan_min(radius, w / 2.0f);
  fill(painter, {x + inset, y + h, nan_max(w - 2.0f * inset, 0.0f), 1.0f}, 0.0f, faded(HIGHLIGHT_A07, alpha));
}

void raised_fill(toolkit::Painter& painter, const Rect& bounds, Color a, Color b, float radius, float alpha) {
  const toolkit::Shadow shadow{faded(BLACK_A45, alpha), 0.0f, 1.0f, 2.0f};
  painter.fill_quad(Quad{bounds, Border::rounded(radius), shadow},
                    vertical_gradient({{0.0f, faded(a, alpha)}, {1.0f, faded(b, alpha)}}));
  // One pixel as an offset: a height of 20 gives 0.05, so the stops sit at 0, 0.05, 0.95 and 1.
  // The floor of 2 caps it at 0.5, where the middle stops meet but cannot cross.
  const float edge = 1.0f / nan_max(bounds.height, 2.0f);
  fill(painter, bounds, radius,
       vertical_gradient({{0.0f, faded(HIGHLIGHT_A07, alpha)},
                          {nan_min(1.0f, edge), Color::transparent()},
                          {drevolt::safe_clamp(1.0f - edge, 0.0f, 1.0f), Color::transparent()},
                          {1.0f, faded(BLACK_A28, alpha)}}));
}

void pressed_fill(toolkit::Painter& painter, const Rect& bounds, Color a, Color b, float radius, float alpha) {
  fill(painter, bounds, radius, vertical_gradient({{0.0f, faded(b, alpha)}, {1.0f, faded(a, alpha)}}));
  fill(painter, bounds, radius, top_shade(bounds.height, alpha));
}

}  // namespace ambrisk
