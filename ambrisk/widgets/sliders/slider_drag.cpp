/*
 * Starts drags and carries the value across changes between fine and plain dragging; Begin is
 * published before any value change, so the change falls inside the gesture.
 */
#include "ambrisk/widgets/sliders/slider_drag.h"

#include "ambrisk/widgets/param_edits/float_rule.h"

namespace ambrisk {

void begin_param_drag(SliderState& state, ParamShell& shell, framework::FloatParameter& parameter, bool fine,
                      toolkit::Point p, float pv) {
  shell.publish(ParamEdit::begin(parameter));
  state.dragging = true;
  state.drag_offset = 0.0f;
  state.fine_anchor.reset();
  if (fine) {
    state.fine_anchor = p;
    state.fine_value = parameter.normalized();
    return;
  }
  push_float_change(shell, parameter, pv);
}

void drop_fine_anchor(SliderState& state, float pv) {
  if (!state.fine_anchor) return;
  // With a fine value of 0.40 and the pointer at 0.55 the offset is -0.15, and adding it to the
  // pointer's value gives 0.40 again.
  state.drag_offset = state.fine_value - pv;
  state.fine_anchor.reset();
}

void drop_fine_anchor_unless_shift(SliderState& state, bool shift, float pv) {
  if (!shift) drop_fine_anchor(state, pv);
}

PointerMotion drag_delta(toolkit::Point& stored, toolkit::Point p) {
  const PointerMotion motion{p.x - stored.x, p.y - stored.y};
  stored = p;
  return motion;
}

}  // namespace ambrisk
