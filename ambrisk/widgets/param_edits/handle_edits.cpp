#include "ambrisk/widgets/param_edits/handle_edits.h"

#include <algorithm>

namespace ambrisk {

namespace {

bool drag_began(const PointHandleState& state, framework::FloatParameter& parameter) {
  return std::ranges::find(state.begun, framework::ParameterRef(parameter)) != state.begun.end();
}

}  // namespace

void set_dragged_plain(const PointHandleState& state, ParamShell& shell, framework::FloatParameter& parameter,
                       float plain) {
  set_dragged_normalized(state, shell, parameter, parameter.normalize(plain));
}

void set_dragged_normalized(const PointHandleState& state, ParamShell& shell, framework::FloatParameter& parameter,
                            float normalized) {
  if (drag_began(state, parameter)) set_float_param(shell, parameter, normalized);
}

void drop_handle_drag(PointHandleState& state, ParamShell& shell) {
  end_handle_gesture(state, shell);
  state.dragged.reset();
}

toolkit::CursorKind point_handle_cursor(const PointHandleState& state) {
  if (state.dragged) return toolkit::CursorKind::Grabbing;
  if (state.hovered) return toolkit::CursorKind::Grab;
  return toolkit::CursorKind::Default;
}

}  // namespace ambrisk
