/*
 * Turns input on the pad into begin, set and end edits of its parameters. Each event gets a
 * short-lived handler over the node's stored state: it first ends a drag whose axes were replaced,
 * then refreshes the hover flag, then acts on the event's type, so a press or wheel step sees both
 * already settled. A drag lives in that state between events: the press records its axes and
 * begins them, moves set values, and the release ends the recorded ones.
 */
#include "ambrisk/widgets/xy_pad/xy_pad.h"

#include "ambrisk/widgets/display_box.h"
#include "ambrisk/widgets/param_edits/param_gestures.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Point;
using toolkit::Rect;

// Normalized Mix change per wheel line: from 0.50, two lines give 0.56.
constexpr float kMixPerLine = 0.03f;
// Converts pixel deltas to lines: 20 px is half a line, so 0.015 of Mix.
constexpr float kPixelsPerLine = 40.0f;

class XyPadEvents {
 public:
  XyPadEvents(const XyPad& pad, XyPadState& state, const Rect& bounds, const toolkit::Cursor& cursor,
              ParamShell& shell)
      : pad_(pad), state_(state), bounds_(bounds), area_(xy_pad_area(bounds)), cursor_(cursor), shell_(shell) {}

  // A rebuild that put other parameters on the axes under an open drag ends what the press began.
  void drop_drag_on_other_axes() {
    // The lists compare in order, so swapping X and Y also ends the drag.
    if (state_.dragging && state_.begun != axes()) drop_drag();
  }

  void update_hover() {
    const bool over = cursor_.is_over(bounds_);
    if (over == state_.hovered) return;
    state_.hovered = over;
    shell_.request_redraw();
  }

  void operator()(const toolkit::ModifiersChanged& changed) { state_.modifiers = changed.modifiers; }
  void operator()(const toolkit::MousePressed& pressed) {
    if (pressed.button == toolkit::MouseButton::Left && state_.hovered && cursor_.position) press(*cursor_.position);
  }
  // Hover is not asked for: a drag goes on outside the pad, with the values held at its edges.
  void operator()(const toolkit::MouseMoved&) {
    if (state_.dragging && cursor_.position) move(*cursor_.position);
  }
  // The release after a double click finds no drag and is left uncaptured.
  void operator()(const toolkit::MouseReleased& released) {
    if (released.button != toolkit::MouseButton::Left || !state_.dragging) return;
    drop_drag();
    shell_.capture();
  }
  // Ignored during a drag, so a Mix gesture never opens inside the drag's own.
  void operator()(const toolkit::WheelScrolled& wheel) {
    if (state_.hovered && !state_.dragging && pad_.mix_param) scroll(wheel.delta);
  }
  // Takes the event types without an overload above, which std::visit needs to compile.
  template <class Other>
  void operator()(const Other&) {}

 private:
  // X then Y, once each.
  std::vector<framework::ParameterRef> axes() const {
    if (&pad_.x_param == &pad_.y_param) return {pad_.x_param};
    return {pad_.x_param, pad_.y_param};
  }

  // Ends go to the recorded parameters, not the pad's current axes, which after a rebuild may
  // never have had a begin.
  void drop_drag() {
    for (const framework::ParameterRef& parameter : state_.begun) shell_.publish(ParamEdit::end(parameter));
    state_.begun.clear();
    state_.dragging = false;
    shell_.request_redraw();
  }

  void press(Point p) {
    // A press while a drag is open (its release never came) ends that drag first.
    if (state_.dragging) drop_drag();
    const toolkit::Click click = toolkit::Click::next(p, toolkit::MouseButton::Left, state_.last_click, shell_.now());
    state_.last_click = click;
    // The first press of the pair has already opened a drag and, without Shift, moved the values;
    // the resets follow that. No drag opens here, so moves before the release change nothing.
    if (click.kind() == toolkit::Click::Kind::Double) {
      reset_float_param(shell_, pad_.x_param);
      reset_float_param(shell_, pad_.y_param);
    } else {
      begin_drag(p);
    }
    shell_.capture();
    shell_.request_redraw();
  }

  // Begins are published before any value is set, so the jump belongs to the gesture. With Shift
  // the anchor takes the parameters' own values, not the modulated ones, so fine steps do not
  // write modulation into them.
  void begin_drag(Point p) {
    state_.begun = axes();
    for (const framework::ParameterRef& parameter : state_.begun) shell_.publish(ParamEdit::begin(parameter));
    XyValues values = pad_.unmodulated_values();
    if (!state_.modifiers.shift()) {
      values = xy_values_at(area_, p);
      apply(values);
    }
    state_.dragging = true;
    state_.anchor_position = p;
    state_.anchor_values = values;
  }

  // The anchor advances on each move in both modes, so Shift can change mid-drag: pressing it
  // continues from the last values, releasing it jumps to the cursor at the next move. With Shift,
  // 40 px across a 200 px area adds 0.02.
  void move(Point p) {
    const XyValues values = state_.modifiers.shift()
                                ? xy_fine_values(area_, state_.anchor_values, state_.anchor_position, p)
                                : xy_values_at(area_, p);
    state_.anchor_values = values;
    state_.anchor_position = p;
    apply(values);
    shell_.capture();
    shell_.request_redraw();
  }

  void apply(XyValues values) {
    set_float_param(shell_, pad_.x_param, values.x);
    set_float_param(shell_, pad_.y_param, values.y);
  }

  void scroll(const toolkit::ScrollDelta& delta) {
    const float lines = delta.unit == toolkit::ScrollDelta::Unit::Lines ? delta.y : delta.y / kPixelsPerLine;
    framework::FloatParameter& mix = *pad_.mix_param;
    const float value = drevolt::safe_clamp(mix.normalized() + lines * kMixPerLine, 0.0f, 1.0f);
    shell_.publish(ParamEdit::begin(mix));
    set_float_param(shell_, mix, value);
    shell_.publish(ParamEdit::end(mix));
    shell_.capture();
  }

  const XyPad& pad_;
  XyPadState& state_;
  const Rect& bounds_;
  // Values are measured on this inner area but hover on the full bounds, so a press on the margin
  // counts and gives an edge value.
  Rect area_;
  const toolkit::Cursor& cursor_;
  ParamShell& shell_;
};

// Clamped so that modulation beyond the range cannot carry the puck off the pad.
float shown(const std::optional<float>& modulated, const framework::FloatParameter& parameter) {
  return drevolt::safe_clamp(modulated.value_or(parameter.normalized()), 0.0f, 1.0f);
}

}  // namespace

XyValues XyPad::shown_values() const { return {shown(x_modulated, x_param), shown(y_modulated, y_param)}; }

XyValues XyPad::unmodulated_values() const { return {x_param.normalized(), y_param.normalized()}; }

toolkit::LayoutBox XyPad::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                 const toolkit::SizeLimits& limits) {
  return display_box(size_rule(), limits);
}

void XyPad::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                         const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  XyPadEvents events(*this, node.state_as<XyPadState>(), box.bounds, cursor, shell);
  events.drop_drag_on_other_axes();
  events.update_hover();
  std::visit(events, event);
}

toolkit::CursorKind XyPad::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                       const toolkit::Cursor& cursor) const {
  // Tested before the bounds, so the grabbing cursor stays while a drag is outside them.
  if (node.state_as<XyPadState>().dragging) return toolkit::CursorKind::Grabbing;
  if (cursor.is_over(box.bounds)) return toolkit::CursorKind::Crosshair;
  return toolkit::CursorKind::Default;
}

}  // namespace ambrisk
