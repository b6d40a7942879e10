/*
 * Turns pointer, touch and modifier events into parameter gestures. Each event gets a short-lived
 * visitor over the slider's lasting state; it records the cursor position first, then stale
 * gestures are closed, and only then is the event dispatched. A press opens a gesture or resets
 * the parameter, moves push values while dragging, and a release publishes End. Mouse and touch
 * share the same three handlers.
 */
#include "ambrisk/widgets/sliders/slider_interaction.h"

#include <variant>

#include "ambrisk/widgets/param_edits/float_rule.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Point;

class SliderEvents {
 public:
  SliderEvents(SliderInteraction& state, const SliderTarget& target, const toolkit::Cursor& cursor, ParamShell& shell)
      : state_(state), target_(target), cursor_(cursor), shell_(shell) {
    // A missing position leaves the last one in place, so modifier changes and releases can still
    // be measured.
    if (cursor.position) state_.last_position = cursor.position;
  }

  // Publishes End on the parameter that received Begin, even if the slider now shows another.
  // Calling it with no open gesture publishes nothing and just clears the drag, so callers need
  // not check first.
  void end_gesture() {
    if (state_.gesture) shell_.publish(ParamEdit::end(*state_.gesture));
    state_.gesture.reset();
    state_.drag = SliderState{};
  }

  // The gesture began on another parameter than the one now under the slider (a rebuild swapped it).
  bool gesture_on_other_parameter() const {
    return state_.gesture && !(*state_.gesture == framework::ParameterRef(target_.parameter));
  }

  void set_hovered(bool hovered) {
    if (hovered == state_.hovered) return;
    state_.hovered = hovered;
    shell_.request_redraw();
  }

  void operator()(const toolkit::ModifiersChanged& changed) {
    state_.modifiers = changed.modifiers;
    // Releasing Shift settles the offset at once, at the pointer's last known place, so the next
    // plain move starts from the fine value.
    drop_fine_anchor_unless_shift(state_.drag, changed.modifiers.shift(), pointer_value());
  }
  void operator()(const toolkit::MousePressed& pressed) {
    if (pressed.button == toolkit::MouseButton::Left) press();
  }
  void operator()(const toolkit::FingerPressed&) { press(); }
  void operator()(const toolkit::MouseMoved&) { move(); }
  void operator()(const toolkit::FingerMoved&) { move(); }
  void operator()(const toolkit::MouseReleased& released) {
    if (released.button == toolkit::MouseButton::Left) release();
  }
  void operator()(const toolkit::FingerLifted&) { release(); }
  void operator()(const toolkit::FingerLost&) { release(); }
  // Lets the visitor accept the remaining event types; the exact overloads above win over this
  // template.
  template <class Other>
  void operator()(const Other&) {}

 private:
  Point position() const { return state_.last_position.value_or(Point{}); }
  float pointer_value() const { return track_pointer_value(target_.track, position()); }

  void press() {
    if (!cursor_.is_over(target_.bounds)) return;
    // Relies on the cursor being over the bounds only when it has a position.
    const Point p = *cursor_.position;
    const toolkit::Click click = toolkit::Click::next(p, toolkit::MouseButton::Left, state_.last_click, shell_.now());
    state_.last_click = click;
    // A press inside an open gesture (its release never came) closes that gesture first.
    end_gesture();
    if (state_.modifiers.ctrl() || click.kind() == toolkit::Click::Kind::Double) {
      // A reset leaves no gesture open and no drag running, so moves after it change only the
      // hover state.
      reset_float_param(shell_, target_.parameter);
    } else {
      begin_param_drag(state_.drag, shell_, target_.parameter, state_.modifiers.shift(), p, pointer_value());
      state_.gesture = target_.parameter;
    }
    shell_.request_redraw();
    shell_.capture();
  }

  void move() {
    // Without a position there is nothing to measure: the drag stays where it is.
    if (!cursor_.position) {
      set_hovered(false);
      return;
    }
    set_hovered(cursor_.is_over(target_.bounds));
    if (!state_.drag.dragging) return;
    float value = 0.0f;
    if (state_.modifiers.shift()) {
      // Shift pressed during a plain drag: the anchor starts at the pointer, so this first fine
      // move measures zero motion and keeps the current value.
      if (!state_.drag.fine_anchor) {
        state_.drag.fine_anchor = *cursor_.position;
        state_.drag.fine_value = target_.parameter.normalized();
      }
      const PointerMotion motion = drag_delta(*state_.drag.fine_anchor, *cursor_.position);
      value = drevolt::safe_clamp(state_.drag.fine_value + track_fine_change(target_.track, motion), 0.0f, 1.0f);
      // The clamped value is stored, so motion past an end is not saved up: after overshooting 1,
      // moving back lowers the value immediately.
      state_.drag.fine_value = value;
    } else {
      drop_fine_anchor(state_.drag, pointer_value());
      // The offset lasts for the rest of the plain drag, so with -0.15 the pointer at 0.75 gives
      // 0.60.
      value = drevolt::safe_clamp(pointer_value() + state_.drag.drag_offset, 0.0f, 1.0f);
    }
    push_float_change(shell_, target_.parameter, value);
    shell_.request_redraw();
    shell_.capture();
  }

  // Without a position the drag ends where the pointer was last seen.
  void release() {
    // Releases that belong to no drag are neither captured nor redrawn.
    if (!state_.drag.dragging) return;
    end_gesture();
    state_.hovered = target_.bounds.contains(position()) && state_.last_position.has_value();
    shell_.request_redraw();
    shell_.capture();
  }

  SliderInteraction& state_;
  const SliderTarget& target_;
  const toolkit::Cursor& cursor_;
  ParamShell& shell_;
};

}  // namespace

void handle_slider_event(SliderInteraction& state, const SliderTarget& target, const toolkit::Event& event,
                         const toolkit::Cursor& cursor, ParamShell& shell) {
  SliderEvents events(state, target, cursor, shell);
  // Disabling the slider during a drag closes the gesture at the next event, so its Begin still
  // gets an End.
  if (target.disabled) {
    events.end_gesture();
    events.set_hovered(false);
    return;
  }
  // Must come before the dispatch, or a move would push the old drag's value to the new parameter
  // without a Begin.
  if (events.gesture_on_other_parameter()) events.end_gesture();
  std::visit(events, event);
}

toolkit::CursorKind slider_cursor_kind(const SliderInteraction& state, bool disabled, const toolkit::Rect& bounds,
                                       const toolkit::Cursor& cursor) {
  if (disabled) return toolkit::CursorKind::Default;
  // The hand stays during a drag even when the pointer has left the slider.
  if (state.drag.dragging || cursor.is_over(bounds)) return toolkit::CursorKind::PointingHand;
  return toolkit::CursorKind::Default;
}

}  // namespace ambrisk
