#include "ambrisk/widgets/reverb_echo/reverb_echo.h"

#include "ambrisk/widgets/curves/response_plot.h"
#include "ambrisk/widgets/display_box.h"
#include "ambrisk/widgets/param_edits/handle_edits.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Point;
using toolkit::Rect;
using Kind = HandleAction::Kind;

constexpr float kAxisSeconds = 2.0f;

}  // namespace

float reverb_predelay_at(const Rect& plot, float x) {
  return drevolt::nan_max(kAxisSeconds * (x - plot.x) / plot.width, 0.0f);
}

ReverbTailSettings ReverbEcho::tail_settings() const { return {size, damping, stereo_width, predelay, reverb_type}; }

float ReverbEcho::marker_x(const Rect& plot) const {
  return plot.x + plot.width * drevolt::safe_clamp(predelay / kAxisSeconds, 0.0f, 1.0f);
}

Point ReverbEcho::handle_point(const Rect& plot) const {
  return {plot.x + predelay / kAxisSeconds * plot.width, plot.y + plot.height / 2.0f};
}

toolkit::LayoutBox ReverbEcho::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                      const toolkit::SizeLimits& limits) {
  return display_box(size_rule(), limits);
}

void ReverbEcho::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                              const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  PointHandleState& state = node.state_as<ReverbEchoState>().handles;
  if (predelay_param == nullptr) {
    // Rebuilt without the parameter mid-drag: the open gesture ends here.
    if (!state.begun.empty() || state.dragged) drop_handle_drag(state, shell);
    return;
  }
  const Rect plot = response_plot_area(box.bounds);
  const Point points[] = {handle_point(plot)};
  const std::optional<HandleAction> action = track_point_handles(state, event, cursor, box.bounds, points, shell.now());
  if (!action) return;
  shell.request_redraw();
  switch (action->kind) {
    case Kind::PressHandle: {
      const framework::ParameterRef parameters[] = {*predelay_param};
      begin_handle_gesture(state, shell, parameters);
      break;
    }
    case Kind::DoubleClickHandle:
      drop_handle_drag(state, shell);
      reset_float_param(shell, *predelay_param);
      break;
    case Kind::DragHandle:
      set_dragged_plain(state, shell, *predelay_param, reverb_predelay_at(plot, action->position.x));
      break;
    case Kind::ReleaseHandle: end_handle_gesture(state, shell); break;
    case Kind::HoverChanged: return;
  }
  shell.capture();
}

toolkit::CursorKind ReverbEcho::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox&,
                                            const toolkit::Cursor&) const {
  if (predelay_param == nullptr) return toolkit::CursorKind::Default;
  return point_handle_cursor(node.state_as<ReverbEchoState>().handles);
}

}  // namespace ambrisk
