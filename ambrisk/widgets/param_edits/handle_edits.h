#pragma once

// Parameter edits of the draggable point handles: a drag sets only the parameters its press began, so a
// rebuild that swapped a parameter mid-drag never sends a Set outside a gesture. Window thread.

#include "ambrisk/widgets/curves/point_handles.h"
#include "ambrisk/widgets/param_edits/param_gestures.h"
#include "toolkit/input/cursor_kind.h"

namespace ambrisk {

// The float rule on a plain value (through the parameter's range and step), only inside the open drag.
void set_dragged_plain(const PointHandleState& state, ParamShell& shell, framework::FloatParameter& parameter,
                       float plain);
// The float rule on a normalized value, only inside the open drag.
void set_dragged_normalized(const PointHandleState& state, ParamShell& shell, framework::FloatParameter& parameter,
                            float normalized);
// Ends whatever drag is open and forgets it: before a reset, or when the widget can no longer drag.
void drop_handle_drag(PointHandleState& state, ParamShell& shell);
// The cursor the point-handle displays share: grabbing while dragged, grab while hovered.
toolkit::CursorKind point_handle_cursor(const PointHandleState& state);

}  // namespace ambrisk
