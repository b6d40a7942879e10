/*
 * Paints the zone bar in layers: the background first, then for each zone its underline and its
 * text row. Places come from the same key geometry as the keyboard, which keeps zones in line with
 * the keys. Where zones overlap, the later one is drawn on top.
 */
#include "ambrisk/widgets/keyboard/zone_bar/zone_bar_draw.h"

#include "ambrisk/widgets/keyboard/zone_bar/zone_bar_geometry.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone_row_text.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

using toolkit::Rect;

constexpr Color kStripColor{0.29f, 0.157f, 0.149f, 1.0f};
constexpr float kStripHeight = 3.0f;
constexpr float kTextInset = 8.0f;

void background(toolkit::Painter& painter, const Rect& b) {
  const toolkit::Border top_rounded{Color::transparent(), 0.0f, {3.0f, 3.0f, 0.0f, 0.0f}};
  painter.fill_quad({b, top_rounded, {}}, vertical_gradient({{0.0f, {0.227f, 0.141f, 0.086f, 1.0f}},
                                                             {0.6f, {0.165f, 0.098f, 0.059f, 1.0f}},
                                                             {1.0f, {0.11f, 0.063f, 0.039f, 1.0f}}}));
  // The highlight line starts and ends three units in, matching the corner radius, so it stays off
  // the rounded corners.
  fill_rect(painter, {b.x + 3.0f, b.y, b.width - 6.0f, 1.0f}, HIGHLIGHT.with_alpha(0.08f));
  fill_rect(painter, {b.x, b.bottom() - kStripHeight, b.width, kStripHeight}, kStripColor);
}

void zone(toolkit::Painter& painter, const KeyboardGeometry& geometry, const Zone& zone) {
  const Rect row = zone_row_rect(geometry, zone);
  if (zone.color) fill_rect(painter, zone_underline_rect(geometry, zone), zone_underline_color(*zone.color));
  const Rect& b = geometry.bounds;
  // The text is centred in the space above the bottom strip, not in the whole bar: at a height of
  // 24 the centre is 10.5 below the top.
  const ZoneRow text{b.y + 0.5f * (b.height - kStripHeight), zone,
                     zone_row_layout(zone, row.x + kTextInset, painter.text_measure())};
  zone_row_text(painter, row, text);
}

}  // namespace

Color zone_underline_color(Color c) {
  // The plain mean of the channels serves as the grey: 0.9, 0.3, 0.3 gives 0.5. It carries the
  // colour's own alpha, so removing saturation does not pull the opacity elsewhere.
  const float grey = (c.r + c.g + c.b) / 3.0f;
  const Color desaturated = mix_color(c, {grey, grey, grey, c.a}, 0.4f);
  return mix_color(desaturated, kStripColor, 0.45f);
}

void draw_zone_bar(toolkit::Painter& painter, const KeyboardGeometry& geometry, std::span<const Zone> zones) {
  background(painter, geometry.bounds);
  for (const Zone& z : zones) zone(painter, geometry, z);
}

}  // namespace ambrisk
