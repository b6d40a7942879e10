// XyPad::draw: grid, glow, guides, the modulation offset, the active ring, the puck, the axis labels
// and the tooltip.
#include <algorithm>
#include <cmath>
#include <string>

#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/plot_text.h"
#include "ambrisk/widgets/looks/stroke_paths.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/param_values.h"
#include "ambrisk/widgets/xy_pad/xy_pad.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Point;
using toolkit::Rect;
using toolkit::kTwoPi;

// Even, so that one line (k = 2 of 0..4) falls on the centre and takes the other colour.
constexpr int kGridDivisions = 4;
// In normalized units: on a 300 px pad this is 0.6 px of puck travel.
constexpr float kLeastModulation = 0.002f;
// Has to equal the constant of the same name in xy_pad_geometry.cpp, which sets the box width;
// changed alone, the text no longer fits its box.
constexpr float kTooltipTextSize = 11.0f;

void draw_grid(Painter& painter, const Rect& pad) {
  for (int k = 0; k <= kGridDivisions; ++k) {
    const float share = static_cast<float>(k) / kGridDivisions;
    const toolkit::Color colour = k == kGridDivisions / 2 ? SURFACE_RAISED : SURFACE_CARD;
    vline(painter, colour, pad.x + share * pad.width, pad.y, pad.height);
    hline(painter, colour, pad.x, pad.y + share * pad.height, pad.width);
  }
}

// Runs from the puck to the left and bottom edges, where the axes' values are read. The half pixel
// centres each 1 px bar on the puck: at y = 66 the bar covers 65.5 to 66.5.
void draw_guides(Painter& painter, const Rect& pad, Point puck, toolkit::Color color) {
  const toolkit::Color guide = color.with_alpha(0.45f);
  fill_rect(painter, {pad.x, puck.y - 0.5f, puck.x - pad.x, 1.0f}, guide);
  fill_rect(painter, {puck.x - 0.5f, puck.y, 1.0f, pad.bottom() - puck.y}, guide);
}

// The unmodulated position, joined to the puck, where modulation moved the values visibly.
void draw_modulation_offset(Painter& painter, const XyPad& xy, const Rect& pad, Point puck) {
  const XyValues shown = xy.shown_values();
  const XyValues own = xy.unmodulated_values();
  // One axis over the threshold is enough: 0.500 against 0.501 draws nothing, against 0.503 it
  // does. Written as a negation so that differences that are not numbers also return.
  if (!(std::abs(shown.x - own.x) > kLeastModulation || std::abs(shown.y - own.y) > kLeastModulation)) return;
  const Point origin = xy_pad_point(pad, own);
  stroke_line(painter, ACCENT_PINK.with_alpha(0.7f), origin, puck, 1.5f);
  stroke_arc(painter, TEXT_MUTED, origin, 5.0f, 0.0f, kTwoPi, 1.5f);
}

// Labels both ends of each range. The X texts sit 8 px above the bounds' bottom, the middle of the
// 16 px margin; the Y texts start 4 px in from the left and can run over the pad.
void draw_axis_labels(Painter& painter, const XyPad& xy, const Rect& bounds, const Rect& pad) {
  const float bottom = bounds.bottom() - 8.0f;
  draw_plot_text(painter, display_text_at(xy.x_param, 0.0f), HorizontalAlignment::Left, TEXT_FAINT, pad.x, bottom,
                 bounds);
  draw_plot_text(painter, display_text_at(xy.x_param, 1.0f), HorizontalAlignment::Right, TEXT_FAINT, pad.right(),
                 bottom, bounds);
  draw_plot_text(painter, display_text_at(xy.y_param, 1.0f), HorizontalAlignment::Left, TEXT_FAINT, bounds.x + 4.0f,
                 pad.y + 6.0f, bounds);
  draw_plot_text(painter, display_text_at(xy.y_param, 0.0f), HorizontalAlignment::Left, TEXT_FAINT, bounds.x + 4.0f,
                 pad.bottom() - 6.0f, bounds);
}

// Characters, not bytes: a unit such as "°" takes one place.
std::size_t character_count(const std::string& text) {
  // UTF-8 continuation bytes have the top bits 10 and are not counted: "°" is C2 B0, so "45°"
  // gives 3 from 4 bytes.
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// Shows the modulated values, matching the puck. The box is sized by the longer line's character
// count, which works only with a fixed-pitch font. Its 42 px height fits the text offsets: 13 px
// above the first, 16 px between them, 13 px below the second.
void draw_tooltip(Painter& painter, const XyPad& xy, const Rect& bounds, Point puck, const Rect& clip) {
  const XyValues shown = xy.shown_values();
  const std::string lines[] = {xy.x_label + "  " + display_text_at(xy.x_param, shown.x),
                               xy.y_label + "  " + display_text_at(xy.y_param, shown.y)};
  const Rect box = xy_tooltip_box(bounds, puck, std::max(character_count(lines[0]), character_count(lines[1])));
  fill_rounded_rect(painter, box, SURFACE_CARD.with_alpha(0.96f), 6.0f);
  const toolkit::Font font = geist_mono(toolkit::FontWeight::Medium);
  draw_label_text(painter, lines[0], font, HorizontalAlignment::Left, TEXT, kTooltipTextSize, box.x + 8.0f,
                  box.y + 13.0f, clip);
  draw_label_text(painter, lines[1], font, HorizontalAlignment::Left, TEXT, kTooltipTextSize, box.x + 8.0f,
                  box.y + 29.0f, clip);
}

}  // namespace

void xy_pad_glow(Painter& painter, const Rect& pad, Point puck, toolkit::Color color, bool dragging) {
  // Named so that the clip lasts until both circles are drawn; an unnamed temporary would end with
  // this statement.
  const toolkit::ClipScope clip(painter, pad);
  fill_circle(painter, color.with_alpha(0.05f), puck, dragging ? 39.0f : 30.0f);
  fill_circle(painter, color.with_alpha(0.08f), puck, dragging ? 26.0f : 20.0f);
}

// Paints back to front: the puck covers the ends of the guides and of the offset line, and the
// tooltip comes last, over the labels. The pad area comes from the same function the event handler
// uses, so without modulation the puck lands under a pressing cursor. The drag and hover flags are
// those the handler stored.
void XyPad::draw(toolkit::StateTree& node, Painter& painter, const toolkit::DrawContext& context,
                 const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  const XyPadState& state = node.state_as<XyPadState>();
  const Rect& bounds = box.bounds;
  const Rect pad = xy_pad_area(bounds);
  const Point puck = xy_pad_point(pad, shown_values());
  inset_panel(painter, bounds);
  draw_grid(painter, pad);
  xy_pad_glow(painter, pad, puck, color, state.dragging);
  draw_guides(painter, pad, puck, color);
  draw_modulation_offset(painter, *this, pad, puck);
  const bool active = state.dragging || state.hovered;
  if (active) {
    stroke_arc(painter, color.with_alpha(state.dragging ? 0.85f : 0.5f), puck, 13.5f, 0.0f, kTwoPi, 1.5f);
  }
  fill_circle(painter, color, puck, state.dragging ? 7.5f : 6.0f);
  draw_axis_labels(painter, *this, bounds, pad);
  // The text is clipped to the viewport, not the bounds, since the box can be wider than a narrow
  // pad.
  if (active) draw_tooltip(painter, *this, bounds, puck, context.viewport);
}

}  // namespace ambrisk
