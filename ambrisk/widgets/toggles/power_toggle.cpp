/*
 * Paints the power button from a plain look value, keeping nothing between draws. The compact flag
 * picks the face, being on or held picks the pressed fill over the raised one, and the symbol is
 * stroked on top. The symbol is built in a frame placed at the face's position, so its coordinates
 * are relative to the face and it sinks along with it.
 */
#include "ambrisk/widgets/toggles/power_toggle.h"

#include <numbers>

#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/stroke_paths.h"

namespace ambrisk {

namespace {

using toolkit::Color;
using toolkit::Point;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDisabledAlpha = 0.4f;
constexpr float kHoverLightening = 0.08f;
constexpr float kHaloWidth = 4.0f;
constexpr float kHaloAlpha = 0.1f;
constexpr float kSymbolWidth = 1.6f;

Color symbol_colour(const PowerToggleLook& look, float alpha) {
  // The LED colour's own alpha is multiplied by the fade, so a translucent LED colour stays
  // translucent.
  if (look.on) return look.led_colour.with_alpha(look.led_colour.a * alpha);
  return (look.hovered ? TEXT_MUTED : TEXT_DIM).with_alpha(alpha);
}

void stroke_symbol(toolkit::DrawFrame& frame, Point c, float radius, Color colour, float width) {
  const toolkit::Stroke stroke{colour, width};
  frame.stroke(arc_path(c, radius, 0.22f * kPi, 1.78f * kPi), stroke);
  toolkit::ShapePath bar;
  bar.move_to({c.x, c.y - 1.15f * radius}).line_to({c.x, c.y - 0.05f * radius});
  frame.stroke(bar, stroke);
}

}  // namespace

void draw_power_toggle(toolkit::Painter& painter, const toolkit::Rect& bounds, const PowerToggleLook& look) {
  const PowerToggleFace face = power_toggle_face(look.compact);
  const bool down = look.on || look.pressed;
  // The compact size has no spare pixel below its face, so it must stay put.
  const float sink = down && !look.compact ? 1.0f : 0.0f;
  const float alpha = look.disabled ? kDisabledAlpha : 1.0f;
  const float t = look.hovered && !look.disabled ? kHoverLightening : 0.0f;
  const toolkit::Rect face_rect{bounds.x, bounds.y + sink, bounds.width, face.height};
  const Color a = mix_color(CONTROL_HIGH, HIGHLIGHT, t);
  const Color b = mix_color(CONTROL_LOW, HIGHLIGHT, t);
  if (down) {
    pressed_fill(painter, face_rect, a, b, face.radius, alpha);
  } else {
    raised_fill(painter, face_rect, a, b, face.radius, alpha);
  }
  const float radius = 0.24f * face.height;
  toolkit::DrawFrame frame(face_rect.size());
  // The bar rises to 1.15 radii above the centre while the ring reaches only 1 below, so the small
  // downward shift evens out the symbol. For a 22 px face the radius is 5.28 and the centre sits
  // at about 11.42.
  const Point c{face_rect.width / 2.0f, face.height / 2.0f + 0.08f * radius};
  if (look.on && !look.disabled) {
    // Stroked first so that the thinner symbol lands on top of the halo.
    stroke_symbol(frame, c, radius, look.led_colour.with_alpha(kHaloAlpha), kHaloWidth);
  }
  stroke_symbol(frame, c, radius, symbol_colour(look, alpha), kSymbolWidth);
  painter.draw_geometry(frame.take_geometry(), face_rect.position());
}

}  // namespace ambrisk
