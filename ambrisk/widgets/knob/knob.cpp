/*
 * Turns mouse, touch and wheel events into parameter edits. Each event gets a short-lived visitor
 * over the knob and its persistent state; it first ends drags whose parameter has been replaced,
 * then handles the event by type. A press publishes Begin and stores a drag, motion turns vertical
 * travel into Sets, and a release publishes End, so a stored drag stands for a gesture that still
 * owes its End. A wheel step instead sends its whole gesture at once. A disabled knob only closes
 * what is open.
 */
#include "ambrisk/widgets/knob/knob.h"

#include <vector>
#include <variant>

#include "ambrisk/widgets/control_facts.h"
#include "ambrisk/widgets/knob/knob_geometry.h"
#include "ambrisk/widgets/param_edits/param_gestures.h"
#include "ambrisk/widgets/sliders/slider_drag.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Cursor;
using toolkit::Point;
using toolkit::Rect;

// The knob's parameter is a float (plain knob) or a sync division (division knob); the edits follow
// the float rule or the division rule accordingly.
void set_knob_value(ParamShell& shell, framework::ParameterRef parameter, float normalized) {
  if (framework::FloatParameter* value = parameter.as_float()) set_float_param(shell, *value, normalized);
  if (framework::EnumParameter* division = parameter.as_enum()) set_sync_param(shell, *division, normalized);
}

void reset_knob_value(ParamShell& shell, framework::ParameterRef parameter) {
  if (framework::FloatParameter* value = parameter.as_float()) reset_float_param(shell, *value);
  if (framework::EnumParameter* division = parameter.as_enum()) reset_sync_param(shell, *division);
}

// Begin, the Set the rule gives for `normalized`, End; nothing at all when the rule gives no Set.
bool push_whole_gesture(ParamShell& shell, framework::ParameterRef parameter, float normalized) {
  // The Sets are collected in a scratch shell because only the rule decides whether there are any;
  // publishing Begin first could leave an empty gesture. Signals raised on the scratch shell do
  // not reach the real one.
  std::vector<ParamEdit> sets;
  toolkit::ShellSignals signals;
  ParamShell scratch(sets, signals);
  set_knob_value(scratch, parameter, normalized);
  if (sets.empty()) return false;
  shell.publish(ParamEdit::begin(parameter));
  for (const ParamEdit& set : sets) shell.publish(set);
  shell.publish(ParamEdit::end(parameter));
  return true;
}

float wheel_step(const Knob& knob, const toolkit::ScrollDelta& delta, toolkit::Modifiers modifiers) {
  // Pixel scrolling uses the drag rate: 30 pixels give 0.1, or 0.02 with Shift. A division knob
  // ignores Shift.
  if (delta.unit == toolkit::ScrollDelta::Unit::Pixels) {
    const float step = delta.y / KNOB_DRAG_PIXELS;
    return knob.param.as_enum() == nullptr && modifiers.shift() ? step * KNOB_FINE_FACTOR : step;
  }
  if (const framework::EnumParameter* division = knob.param.as_enum()) {
    // One division per line.
    const std::size_t steps = division->variant_count() > 0 ? division->variant_count() - 1 : 0;
    // With 9 divisions there are 8 steps, so one line moves 0.125. Fewer than two divisions give
    // zero steps, and the fixed line step avoids dividing by zero.
    return steps > 0 ? delta.y / static_cast<float>(steps) : delta.y * KNOB_WHEEL_LINE_STEP;
  }
  const float step = delta.y * KNOB_WHEEL_LINE_STEP;
  return modifiers.shift() ? step * KNOB_FINE_FACTOR : step;
}

// Moves a drag by the vertical motion since its last position: up raises, Shift slows.
float dragged_value(Knob::Drag& drag, Point p, toolkit::Modifiers modifiers) {
  const PointerMotion motion = drag_delta(drag.last, p);
  const float rate = modifiers.shift() ? KNOB_FINE_FACTOR : 1.0f;
  // Screen y grows downwards, hence the minus: from 0.5, 60 pixels up give 0.7, or 0.54 with
  // Shift. The running value lives in the drag and is not read back from the parameter, so small
  // motions add up even when the rule gives no Set for them. Storing it clamped means travel past
  // an end is not saved up, and reversing moves at once.
  drag.value = drevolt::safe_clamp(drag.value - motion.dy / KNOB_DRAG_PIXELS * rate, 0.0f, 1.0f);
  return drag.value;
}

// Visitor for a single event. It holds only references, so it must not outlive the handle_event
// call that creates it; whatever has to last until the next event goes into the state.
class KnobEvents {
 public:
  KnobEvents(const Knob& knob, Knob::State& state, const Rect& bounds, const Cursor& cursor, ParamShell& shell)
      : knob_(knob), state_(state), bounds_(bounds), cursor_(cursor), shell_(shell) {}

  // Does nothing without an open drag, so callers need not check. Each End goes to the parameter
  // recorded at the press, which may differ from the knob's current one.
  void close_open_drags() {
    if (state_.value_drag) shell_.publish(ParamEdit::end(state_.value_drag->parameter));
    if (state_.ring_drag) shell_.publish(ParamEdit::end(state_.ring_drag->parameter));
    state_.value_drag.reset();
    state_.ring_drag.reset();
  }

  void clear_hover() {
    if (!state_.hovered) return;
    state_.hovered = false;
    shell_.request_redraw();
  }

  // A rebuild that put another parameter under an open drag ends the recorded gesture.
  void end_drags_on_other_parameters() {
    if (state_.value_drag && !(state_.value_drag->parameter == knob_.param)) {
      shell_.publish(ParamEdit::end(state_.value_drag->parameter));
      state_.value_drag.reset();
    }
    // has_ring() comes first because it guarantees the pointer dereferenced below. Losing the ring
    // parameter or the modulation range makes this false too, which ends the ring drag.
    const bool same_ring = knob_.has_ring() && state_.ring_drag &&
                           state_.ring_drag->parameter == framework::ParameterRef(*knob_.ring_param);
    if (state_.ring_drag && !same_ring) {
      shell_.publish(ParamEdit::end(state_.ring_drag->parameter));
      state_.ring_drag.reset();
    }
  }

  // Stored because the later press, motion and wheel handlers read the modifiers from the state.
  void operator()(const toolkit::ModifiersChanged& changed) { state_.modifiers = changed.modifiers; }
  void operator()(const toolkit::MousePressed& pressed) {
    if (pressed.button != toolkit::MouseButton::Left) return;
    // A press while a gesture is open (its release never came) closes that gesture first.
    close_open_drags();
    // The ring is tested first because its band lies inside the knob's bounds, where the value
    // press would also accept it.
    if (knob_ring_hit(knob_, bounds_, cursor_)) {
      press_ring();
    } else {
      press_value();
    }
  }
  // Touch goes straight to the value; a finger press does not start a ring drag.
  void operator()(const toolkit::FingerPressed&) {
    close_open_drags();
    press_value();
  }
  void operator()(const toolkit::MouseMoved&) { move(); }
  void operator()(const toolkit::FingerMoved&) { move(); }
  void operator()(const toolkit::MouseReleased& released) {
    if (released.button == toolkit::MouseButton::Left) release();
  }
  void operator()(const toolkit::FingerLifted&) { release(); }
  void operator()(const toolkit::FingerLost&) { release(); }
  void operator()(const toolkit::WheelScrolled& wheel) { scroll(wheel.delta); }
  template <class Other>
  void operator()(const Other&) {}

 private:
  // Call only after a successful knob_ring_hit, which guarantees both the ring parameter and a
  // cursor position.
  void press_ring() {
    framework::FloatParameter& ring = *knob_.ring_param;
    shell_.publish(ParamEdit::begin(ring));
    state_.ring_drag = Knob::Drag{*cursor_.position, ring.normalized(), ring};
    shell_.request_redraw();
    shell_.capture();
  }

  void press_value() {
    if (!cursor_.is_over(bounds_)) return;
    const Point p = *cursor_.position;
    // A double click is recognised from the press before it, so the last click is kept in the
    // state, after a reset as well.
    const toolkit::Click click = toolkit::Click::next(p, toolkit::MouseButton::Left, state_.last_click, shell_.now());
    state_.last_click = click;
    if (state_.modifiers.ctrl() || click.kind() == toolkit::Click::Kind::Double) {
      // A reset stores no drag, so motion after it edits nothing until the next press.
      reset_knob_value(shell_, knob_.param);
    } else {
      shell_.publish(ParamEdit::begin(knob_.param));
      state_.value_drag = Knob::Drag{p, knob_.param->normalized(), knob_.param};
    }
    shell_.capture();
  }

  void move() {
    // Hover is updated before the position check below, so a cursor that has no position can still
    // clear the highlights.
    const bool over = cursor_.is_over(bounds_);
    if (over != state_.hovered) {
      state_.hovered = over;
      shell_.request_redraw();
    }
    const bool ring = knob_ring_hit(knob_, bounds_, cursor_);
    if (ring != state_.ring_hovered) {
      state_.ring_hovered = ring;
      shell_.request_redraw();
    }
    // Motion without a position has nothing to measure: an open drag stays where it is.
    if (!cursor_.position) return;
    // At most one drag is open, since a press closes both before starting another.
    if (state_.ring_drag) {
      const float value = dragged_value(*state_.ring_drag, *cursor_.position, state_.modifiers);
      // The ring parameter is a float, so its value is set directly; the knob's own parameter may
      // be a division and goes through its rule.
      shell_.publish(ParamEdit::set(state_.ring_drag->parameter, value));
      shell_.capture();
    } else if (state_.value_drag) {
      const float value = dragged_value(*state_.value_drag, *cursor_.position, state_.modifiers);
      set_knob_value(shell_, state_.value_drag->parameter, value);
      shell_.capture();
    }
  }

  void release() {
    if (state_.ring_drag) {
      shell_.publish(ParamEdit::end(state_.ring_drag->parameter));
      state_.ring_drag.reset();
      state_.ring_hovered = knob_ring_hit(knob_, bounds_, cursor_);
    } else if (state_.value_drag) {
      shell_.publish(ParamEdit::end(state_.value_drag->parameter));
      state_.value_drag.reset();
      state_.hovered = cursor_.is_over(bounds_);
    } else {
      // Without an open drag, as after a reset, the release is left uncaptured.
      return;
    }
    shell_.request_redraw();
    shell_.capture();
  }

  void scroll(const toolkit::ScrollDelta& delta) {
    // During a value drag the parameter already has an open Begin, and a wheel gesture would put a
    // second one inside it.
    if (state_.value_drag || !cursor_.is_over(bounds_)) return;
    state_.wheel_accumulator += wheel_step(knob_, delta, state_.modifiers);
    const float current = knob_.param->normalized();
    // Steps too small for a Set add up: from 0.25, a step of 0.05 gives 0.30, and without a Set
    // 0.05 is kept for the next event. From 0.95, an accumulated 0.2 is cut to 1.0 and at most
    // 0.05 stays.
    const float candidate = drevolt::safe_clamp(state_.wheel_accumulator + current, 0.0f, 1.0f);
    // At an end of the range the accumulator keeps only what the range still allows, so scrolling back
    // moves at once.
    state_.wheel_accumulator = push_whole_gesture(shell_, knob_.param, candidate) ? 0.0f : candidate - current;
    shell_.capture();
  }

  const Knob& knob_;
  Knob::State& state_;
  const Rect& bounds_;
  const Cursor& cursor_;
  ParamShell& shell_;
};

}  // namespace

bool knob_ring_hit(const Knob& knob, const Rect& bounds, const Cursor& cursor) {
  // The position check has to come before the dereference below; the event handlers and the cursor
  // shape both rely on this test.
  if (knob.disabled || !knob.has_ring() || !cursor.position) return false;
  return on_ring_band(knob_geometry(bounds, knob.diameter), *cursor.position);
}

toolkit::Size Knob::size() const { return knob_size(diameter, label.has_value()); }

toolkit::SizeRules Knob::size_rule() const {
  const toolkit::Size own = size();
  return {toolkit::LengthRule::fixed(own.width), toolkit::LengthRule::fixed(own.height)};
}

toolkit::LayoutBox Knob::layout(toolkit::StateTree&, const toolkit::LayoutContext&, const toolkit::SizeLimits&) {
  // The limits are ignored: the size depends only on the diameter and on whether there is a label,
  // and agrees with size_rule().
  const toolkit::Size own = size();
  return {{0.0f, 0.0f, own.width, own.height}, {}};
}

void Knob::run_operation(toolkit::StateTree&, const toolkit::LayoutBox& box, toolkit::Operation& operation) {
  operation.leaf(control_facts("Knob", box.bounds, size_rule(), {label.value_or("")}, disabled, {colour}));
}

void Knob::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                        const Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  KnobEvents events(*this, node.state_as<State>(), box.bounds, cursor, shell);
  if (disabled) {
    // A knob disabled in mid-drag still has to send its End, so this happens before the early
    // return.
    events.close_open_drags();
    events.clear_hover();
    return;
  }
  // Must run before the visit, or a motion event would send another Set to the replaced parameter.
  events.end_drags_on_other_parameters();
  std::visit(events, event);
}

toolkit::CursorKind Knob::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                      const Cursor& cursor) const {
  const State& state = node.state_as<State>();
  if (disabled) return toolkit::CursorKind::Default;
  // An open drag keeps its cursor shape even when the pointer leaves the band or the knob.
  if (state.ring_drag || knob_ring_hit(*this, box.bounds, cursor)) return toolkit::CursorKind::ResizeVertical;
  if (state.value_drag || cursor.is_over(box.bounds)) return toolkit::CursorKind::PointingHand;
  return toolkit::CursorKind::Default;
}

}  // namespace ambrisk
