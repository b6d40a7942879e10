#pragma once

// The drag part of a slider's interaction state and the helpers that start and settle a drag, plus the
// pointer-motion measure that fine drags and knob drags share. Window thread.

#include <optional>

#include "ambrisk/widgets/param_edits/param_gestures.h"
#include "toolkit/geometry.h"

namespace ambrisk {

struct SliderState {
  // Where a fine (Shift) drag started; none during a plain drag.
  std::optional<toolkit::Point> fine_anchor;
  float fine_value = 0.0f;   // normalized value a fine drag moves from
  float drag_offset = 0.0f;  // normalized: added to the pointer's value after a fine drag
  bool dragging = false;
};

// A press on a slider: Begin, then with `fine` the value stays (the anchor is set at p, the fine value
// is the current unmodulated normalized value); without it the value jumps to the pointer's value pv.
void begin_param_drag(SliderState& state, ParamShell& shell, framework::FloatParameter& parameter, bool fine,
                      toolkit::Point p, float pv);
// Leaving a fine drag: the plain drag that follows continues from the fine value without a jump.
void drop_fine_anchor(SliderState& state, float pv);
void drop_fine_anchor_unless_shift(SliderState& state, bool shift, float pv);

struct PointerMotion {
  float dx = 0.0f;
  float dy = 0.0f;
};

// The motion from `stored` to p; p is stored, so successive calls give the motion since the last one.
PointerMotion drag_delta(toolkit::Point& stored, toolkit::Point p);

}  // namespace ambrisk
