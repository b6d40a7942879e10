/*
 * Lays out, paints and routes input for a horizontal slider. The track is placed from the bottom
 * of the bounds and the label row from the top, so extra height only widens the space between
 * them. Drawing and event handling compute the same geometry from the box, which keeps the thumb
 * under the pointer's track. Hover is taken from the cursor at each draw, while dragging comes
 * from the state that the shared slider event handler maintains.
 */
#include "ambrisk/widgets/sliders/param_slider.h"

#include <algorithm>
#include <cmath>

#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/param_values.h"
#include "ambrisk/widgets/sliders/param_slider_geometry.h"
#include "ambrisk/widgets/sliders/slider_looks.h"
#include "toolkit/layout/layout_rules.h"

namespace ambrisk {

namespace {

using toolkit::Color;
using toolkit::Rect;

constexpr Color kThumbLight = Color::rgb8(164, 170, 177);
constexpr Color kThumbDark = Color::rgb8(128, 134, 142);
constexpr float kLabelRowY = 7.5f;
constexpr float kLabelRowHeight = 15.0f;

// Dereferences the label, so it may be called only when there is one. Both texts share one row and
// one centre line, the label from the left edge and the value ending at the right edge.
void draw_label_row(toolkit::Painter& painter, const ParamSlider& slider, const Rect& b, bool dragging) {
  const Rect row{b.x, b.y, b.width, kLabelRowHeight};
  const float y = b.y + kLabelRowY;
  draw_label_text(painter, *slider.label, slider.font, toolkit::HorizontalAlignment::Left,
                  slider_label_colour(slider.disabled), slider.text_size, b.x, y, row);
  draw_label_text(painter, display_text(slider.param), geist_mono(), toolkit::HorizontalAlignment::Right,
                  slider_value_colour(slider.disabled, dragging, slider.accent), slider.text_size, b.x + b.width, y,
                  row);
}

Color fill_colour(const ParamSlider& slider, bool hovered, bool dragging) {
  if (slider.disabled) return TRACK;
  // The lighter tint marks hovering alone; during a drag the fill returns to the plain accent and
  // the stronger thumb outline shows the state instead.
  return hovered && !dragging ? mix_color(slider.accent, HIGHLIGHT, 0.2f) : slider.accent;
}

}  // namespace

toolkit::LayoutBox ParamSlider::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                       const toolkit::SizeLimits& limits) {
  const float w = toolkit::resolve_length(width, limits.min.width, limits.max.width, 0.0f);
  const float natural =
      height.kind == toolkit::LengthRule::Kind::Fixed ? height.value : param_slider_natural_height(label.has_value());
  // Only the upper limit is applied to the height: a labelled slider wants 31, but gets 20 when
  // the limit is 20.
  return {{0.0f, 0.0f, w, std::min(natural, limits.max.height)}, {}};
}

void ParamSlider::draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext&,
                       const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const {
  const State& state = node.state_as<State>();
  const Rect& b = box.bounds;
  const bool dragging = state.drag.dragging;
  const bool hovered = cursor.is_over(b);
  const float op = disabled ? DISABLED_ALPHA : 1.0f;
  if (label) draw_label_row(painter, *this, b, dragging);
  const ParamSliderGeometry g = param_slider_geometry(b);
  const float vx = param_slider_thumb_x(g, shown_normalized(param));
  well_fill(painter, {g.left - 3.0f, g.center_y - 3.0f, g.length + 6.0f, 6.0f}, 3.0f, op);
  // The fill grows from this point towards the thumb, in either direction when centred.
  const float anchor = centered ? g.left + g.length / 2.0f : g.left;
  // The smaller x is the start and the distance is the length, so values below the middle work
  // too. With a centred track from 6 to 106 and value 0.25, the anchor is 56, the thumb 31, and
  // the fill runs from 29 to 58. At the middle a 4-pixel dot remains.
  fill_rounded_rect(painter, {std::min(anchor, vx) - 2.0f, g.center_y - 2.0f, std::fabs(vx - anchor) + 4.0f, 4.0f},
                    fill_colour(*this, hovered, dragging), 2.0f);
  const bool engaged = !disabled && (hovered || dragging);
  const float hov = engaged ? SLIDER_HOVER_MIX : 0.0f;
  const float half = PARAM_SLIDER_THUMB / 2.0f;
  // The thumb is centred on the track line, which lies half a thumb above the bottom edge, so it
  // touches that edge without crossing it.
  const Rect thumb{vx - half, g.center_y - half, PARAM_SLIDER_THUMB, PARAM_SLIDER_THUMB};
  raised_fill(painter, thumb, mix_color(kThumbLight, HIGHLIGHT, hov), mix_color(kThumbDark, HIGHLIGHT, hov), half, op);
  if (engaged) outline_quad(painter, thumb, accent.with_alpha(dragging ? 0.6f : 0.35f), half);
}

void ParamSlider::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                               const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  const SliderTarget target{param, disabled, box.bounds, param_slider_track(param_slider_geometry(box.bounds))};
  handle_slider_event(node.state_as<State>(), target, event, cursor, shell);
}

toolkit::CursorKind ParamSlider::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                             const toolkit::Cursor& cursor) const {
  return slider_cursor_kind(node.state_as<State>(), disabled, box.bounds, cursor);
}

}  // namespace ambrisk
