#pragma once

// What the two toggles share: the flip of their bool parameter, one whole gesture, and their cursor.
// Window thread.

#include <vector>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "toolkit/input/cursor_kind.h"
#include "toolkit/input/events.h"

namespace ambrisk {

// The value a flip sets: 1 from 0.5 or less (which counts as off), else 0.
float flip_target(float normalized);
// Begin; Set 1.0 when the value is 0.5 or less, else 0.0; End.
std::vector<ParamEdit> flip_edits(framework::BoolParameter& parameter);
// On means a normalized value above 0.5.
bool toggle_is_on(const framework::BoolParameter& parameter);
// The pointing hand over an enabled toggle, else the default cursor.
toolkit::CursorKind toggle_cursor_kind(bool disabled, const toolkit::Rect& bounds, const toolkit::Cursor& cursor);
// A left-button or finger press.
bool is_toggle_press(const toolkit::Event& event);
// A left-button release, or a finger lifted or lost.
bool is_toggle_release(const toolkit::Event& event);

}  // namespace ambrisk
