/*
 * Draws a rocker switch with its label and flips a bool parameter on a press. The widget stores no
 * on state: each draw reads it from the parameter, and a press publishes the begin, set and end
 * edits in one go. The state node holds just the hover flag, which handle_event updates and draw
 * reads. Size rule and layout both come from the label, so its line count sets the height.
 */
#include "ambrisk/widgets/toggles/toggle_switch.h"

#include <string_view>

#include "ambrisk/widgets/control_facts.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/toggles/toggle_flip.h"
#include "ambrisk/widgets/toggles/toggle_geometry.h"

namespace ambrisk {

namespace {

using toolkit::Color;

constexpr float kDisabledAlpha = 0.4f;
constexpr float kHoverShift = 0.06f;
constexpr float kBodyWidth = 40.0f;
// The body spans 9 to 55 px from the top, which leaves 4 px below it before the label area starts
// at 59.
constexpr float kBodyTop = 9.0f;
constexpr float kBodyHeight = 46.0f;
constexpr float kUpperHeight = 23.0f;
constexpr float kRadius = 6.0f;

struct RockerColours {
  Color light;
  Color dark_on;
  Color dark_off;
};

// Hovering adds to the highlight share and takes the same amount from both black shares: 0.30,
// 0.22 and 0.13 become 0.36, 0.16 and 0.07.
RockerColours rocker_colours(Color tab, bool hovered) {
  const float h = hovered ? kHoverShift : 0.0f;
  return {mix_color(tab, HIGHLIGHT, 0.3f + h), mix_color(tab, BLACK, 0.22f - h), mix_color(tab, BLACK, 0.13f - h)};
}

void draw_label_lines(toolkit::Painter& painter, std::string_view label, Color colour, float cx, float top,
                      const toolkit::Rect& clip) {
  std::size_t line = 0;
  std::size_t start = 0;
  // The exit test comes after the draw, so the piece behind the last line feed takes a line even
  // when empty, in step with label_line_count. For "A\nB" the first pass draws "A" and moves start
  // to 2, and the second finds no line feed, draws "B" and stops.
  while (true) {
    const std::size_t end = label.find('\n', start);
    // Passing npos on as the length makes substr take the rest of the label.
    draw_label_text(painter, label.substr(start, end == std::string_view::npos ? end : end - start), geist(),
                    toolkit::HorizontalAlignment::Center, colour, LABEL_TEXT_SIZE, cx, top + toggle_label_line_y(line),
                    clip);
    if (end == std::string_view::npos) break;
    start = end + 1;
    ++line;
  }
}

}  // namespace

toolkit::SizeRules ToggleSwitch::size_rule() const {
  const toolkit::Size size = toggle_switch_size(label);
  return {toolkit::LengthRule::fixed(size.width), toolkit::LengthRule::fixed(size.height)};
}

toolkit::LayoutBox ToggleSwitch::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                        const toolkit::SizeLimits&) {
  const toolkit::Size size = toggle_switch_size(label);
  return {{0.0f, 0.0f, size.width, size.height}, {}};
}

void ToggleSwitch::draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
                        const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  const State& state = node.state_as<State>();
  const toolkit::Rect& b = box.bounds;
  const float cx = b.x + b.width / 2.0f;
  const bool on = toggle_is_on(parameter);
  // Every colour fades together on a disabled switch.
  const auto faded = [this](Color c) { return disabled ? c.with_alpha(kDisabledAlpha) : c; };
  fill_circle(painter, faded(on ? ACCENT : TRACK), {cx, b.y + 2.5f}, 2.5f);
  const RockerColours rocker = rocker_colours(tab_colour, state.hovered);
  const toolkit::Rect body{cx - kBodyWidth / 2.0f, b.y + kBodyTop, kBodyWidth, kBodyHeight};
  // The full body goes down first and the upper half is painted over it, so this colour ends up
  // showing on the lower half.
  fill_rounded_rect(painter, body, faded(on ? rocker.light : rocker.dark_off), kRadius);
  toolkit::Border upper_corners;
  // Only the top corners are rounded, because the lower edge of this half meets the body in a
  // straight seam.
  upper_corners.radii = {kRadius, kRadius, 0.0f, 0.0f};
  painter.fill_quad({{body.x, body.y, kBodyWidth, kUpperHeight}, upper_corners, {}},
                    faded(on ? rocker.dark_on : rocker.light));
  // Straddles the seam, from 22.5 to 23.5 px below the body's top.
  fill_rect(painter, {body.x, body.y + kUpperHeight - 0.5f, kBodyWidth, 1.0f}, faded(BLACK_A20));
  // Clipped to the viewport and not to the box, so a line wider than the 52 px switch can run past
  // its sides.
  draw_label_lines(painter, label, faded(on ? TEXT : TEXT_MUTED), cx, b.y, context.viewport);
}

void ToggleSwitch::run_operation(toolkit::StateTree&, const toolkit::LayoutBox& box, toolkit::Operation& operation) {
  operation.leaf(control_facts("ToggleSwitch", box.bounds, size_rule(), {label}, disabled, {tab_colour}));
}

void ToggleSwitch::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                                const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  State& state = node.state_as<State>();
  if (disabled) {
    // Hover is dropped on the first event that arrives while disabled, and a redraw is asked for
    // only if it was showing.
    if (state.hovered) shell.request_redraw();
    state.hovered = false;
    return;
  }
  const bool over = cursor.is_over(box.bounds);
  // Only mouse motion changes hover, so a finger press flips the switch without lighting it up.
  if (std::holds_alternative<toolkit::MouseMoved>(event) && over != state.hovered) {
    state.hovered = over;
    shell.request_redraw();
  }
  if (over && is_toggle_press(event)) {
    for (const ParamEdit& edit : flip_edits(parameter)) shell.publish(edit);
    shell.capture();
  }
}

toolkit::CursorKind ToggleSwitch::cursor_kind(const toolkit::StateTree&, const toolkit::LayoutBox& box,
                                              const toolkit::Cursor& cursor) const {
  return toggle_cursor_kind(disabled, box.bounds, cursor);
}

}  // namespace ambrisk
