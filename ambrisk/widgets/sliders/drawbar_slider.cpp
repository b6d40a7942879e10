/*
 * Lays out, paints and routes input for a vertical slider. Drawing and event handling both derive
 * their geometry afresh from the box's bounds, so the track that is painted is also the one the
 * pointer is measured against. A draw paints back to front: the well, the fill from the cap down,
 * the cap, then the text band. The drag state is written by the shared slider event handler and
 * only read here while drawing, and the parameter's value is fetched at every draw rather than
 * kept in the widget.
 */
#include "ambrisk/widgets/sliders/drawbar_slider.h"

#include "ambrisk/widgets/control_facts.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/param_values.h"
#include "ambrisk/widgets/sliders/drawbar_slider_geometry.h"
#include "ambrisk/widgets/sliders/slider_looks.h"
#include "toolkit/layout/layout_rules.h"

namespace ambrisk {

namespace {

using toolkit::Color;
using toolkit::Rect;

constexpr float kSheen = 0.07f;
constexpr float kBrightLuma = 0.5f;

// The weights sum to 1, so a grey keeps its channel value: a grey of 0.6 gives 0.6 and counts as
// bright against the 0.5 threshold.
float luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

void draw_cap(toolkit::Painter& painter, const DrawbarSlider& slider, const DrawbarGeometry& g, float cap_y,
              bool engaged, bool dragging) {
  const float op = slider.disabled ? DISABLED_ALPHA : 1.0f;
  const Color base = slider.disabled ? TEXT_FAINT : slider.cap_color;
  const Color light = mix_color(base, HIGHLIGHT, 0.15f);
  const Color dark = mix_color(base, BLACK, 0.13f);
  // Judged on the lightened colour before the hover mix, so the grip lines do not switch style
  // when the pointer enters a cap near the threshold.
  const bool bright = luma(light) > kBrightLuma;
  const float hov = !slider.disabled && engaged ? SLIDER_HOVER_MIX : 0.0f;
  const float cw = DRAWBAR_CAP_WIDTH;
  const Rect cap{g.center_x - cw / 2.0f, cap_y - DRAWBAR_CAP_HEIGHT / 2.0f, cw, DRAWBAR_CAP_HEIGHT};
  raised_fill(painter, cap, mix_color(light, HIGHLIGHT, hov), mix_color(dark, HIGHLIGHT, hov), 3.0f, op);
  fill_rect(painter, {cap.x + 3.0f, cap.y, cw - 6.0f, 1.0f}, HIGHLIGHT.with_alpha(kSheen * op));
  // A bright cap gets a dark grip line with a light line directly beneath it, like a groove; a
  // dark cap gets a single light line, since a dark one would hardly show.
  const Color upper_grip = bright ? BLACK.with_alpha(0.5f * op) : HIGHLIGHT.with_alpha(0.45f * op);
  fill_rect(painter, {cap.x + 3.0f, cap_y - 0.5f, cw - 6.0f, 1.0f}, upper_grip);
  if (bright) fill_rect(painter, {cap.x + 3.0f, cap_y + 0.5f, cw - 6.0f, 1.0f}, HIGHLIGHT.with_alpha(0.3f * op));
  if (dragging && !slider.disabled) outline_quad(painter, cap, slider.accent.with_alpha(0.6f), 3.0f);
}

void draw_text(toolkit::Painter& painter, const DrawbarSlider& slider, const Rect& bounds, bool engaged,
               bool dragging) {
  const float cx = bounds.x + bounds.width / 2.0f;
  // The band is centred on the slider but twice as wide, reaching half a width past each side: for
  // bounds 30 wide it spans 60.
  const Rect band{cx - bounds.width, bounds.y + bounds.height - 16.0f, 2.0f * bounds.width, 16.0f};
  const float y = bounds.y + bounds.height - 8.0f;
  // Without a label the value is shown in every state, disabled included, which also guarantees
  // that the other branch has a label to dereference.
  const bool show_value = (!slider.disabled && engaged) || !slider.label;
  if (show_value) {
    draw_label_text(painter, display_text(slider.param), geist_mono(), toolkit::HorizontalAlignment::Center,
                    slider_value_colour(slider.disabled, dragging, slider.accent), slider.text_size, cx, y, band);
  } else {
    draw_label_text(painter, *slider.label, slider.font, toolkit::HorizontalAlignment::Center,
                    slider_label_colour(slider.disabled), slider.text_size, cx, y, band);
  }
}

}  // namespace

toolkit::LayoutBox DrawbarSlider::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                         const toolkit::SizeLimits& limits) {
  const toolkit::Size size = toolkit::resolve_size({width, height}, limits, {0.0f, 0.0f});
  return {{0.0f, 0.0f, size.width, size.height}, {}};
}

void DrawbarSlider::draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext&,
                         const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const {
  const State& state = node.state_as<State>();
  const Rect& b = box.bounds;
  const DrawbarGeometry g = drawbar_geometry(b);
  const float v = shown_normalized(param);
  const float cap_y = drawbar_cap_y(g, v);
  const float op = disabled ? DISABLED_ALPHA : 1.0f;
  const bool dragging = state.drag.dragging;
  // A drag keeps the slider engaged after the pointer leaves it. Being disabled is not considered
  // here, so the cap and text helpers each test it themselves.
  const bool engaged = cursor.is_over(b) || dragging;
  well_fill(painter, {g.center_x - 3.0f, g.top - 3.0f, 6.0f, g.length + 6.0f}, 3.0f, op);
  // The fill reaches 2 pixels past both the cap line and the track's bottom, so at value 0 it is
  // still a 4-pixel dot, inside the well's 3-pixel margin.
  fill_rounded_rect(painter, {g.center_x - 2.0f, cap_y - 2.0f, 4.0f, (g.bottom - cap_y) + 4.0f},
                    disabled ? TRACK : accent, 2.0f);
  draw_cap(painter, *this, g, cap_y, engaged, dragging);
  draw_text(painter, *this, b, engaged, dragging);
}

void DrawbarSlider::run_operation(toolkit::StateTree&, const toolkit::LayoutBox& box,
                                  toolkit::Operation& operation) {
  operation.leaf(
      control_facts("DrawbarSlider", box.bounds, size_rule(), {label.value_or("")}, disabled, {accent, cap_color}));
}

void DrawbarSlider::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                                 const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  // The target refers to this widget's current parameter and bounds, so it is built for each event
  // and not stored.
  const SliderTarget target{param, disabled, box.bounds, drawbar_track(drawbar_geometry(box.bounds))};
  handle_slider_event(node.state_as<State>(), target, event, cursor, shell);
}

toolkit::CursorKind DrawbarSlider::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                               const toolkit::Cursor& cursor) const {
  return slider_cursor_kind(node.state_as<State>(), disabled, box.bounds, cursor);
}

}  // namespace ambrisk
