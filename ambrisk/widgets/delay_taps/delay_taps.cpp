/*
 * Turns pointer events on the delay picture into edits of the delay's parameters. handle_event
 * computes the layout, ends a drag whose handle has gone, and lets the shared tracker turn the
 * event into an action, which DelayTapsEvents answers by beginning, setting, ending or resetting
 * parameters. The tracker reports an index into handle_points, which is then looked up in
 * handles(), so both must keep the same order. From the press on, the stored handle is used in
 * place of that index.
 */
#include "ambrisk/widgets/delay_taps/delay_taps.h"

#include <algorithm>

#include "ambrisk/widgets/curves/response_plot.h"
#include "ambrisk/widgets/display_box.h"
#include "ambrisk/widgets/param_edits/handle_edits.h"

namespace ambrisk {

namespace {

using toolkit::Point;
using Kind = HandleAction::Kind;

constexpr float kFilterRateHz = 48000.0f;

bool present(std::span<const DelayTapHandle> handles, DelayTapHandle handle) {
  return std::ranges::find(handles, handle) != handles.end();
}

}  // namespace

std::optional<DelayTapHandle> active_delay_tap_handle(const DelayTapsState& state,
                                                      std::span<const DelayTapHandle> handles) {
  // While a drag is open, the hovered handle is not considered, not even when the dragged one has
  // vanished.
  if (state.dragged) return present(handles, *state.dragged) ? state.dragged : std::nullopt;
  const PointHandleState& hover = state.handles;
  // The index was stored by an earlier move and the handle list may have shrunk since, so it is
  // checked before use.
  if (hover.hovered && hover.hovered_index < handles.size()) return handles[hover.hovered_index];
  return std::nullopt;
}

std::span<const DelayTapHandle> DelayTaps::handles() const {
  return delay_tap_handles(echo_params.has_value(), loop_filter_params.has_value());
}

std::vector<framework::ParameterRef> DelayTaps::handle_params(DelayTapHandle handle) const {
  // The cases below dereference the parameter groups without testing them; they rely on a handle
  // being listed only when its group is present.
  if (!present(handles(), handle)) return {};
  switch (handle) {
    case DelayTapHandle::Echo: return {*echo_params->time, *echo_params->feedback};
    case DelayTapHandle::LowCut: return {*loop_filter_params->low_cut};
    case DelayTapHandle::HighCut: return {*loop_filter_params->high_cut};
  }
  return {};
}

DelayTapsLayout DelayTaps::taps_layout(const toolkit::Rect& bounds) const {
  // With echo parameters the span comes from the time at normalized 1, not from its current value,
  // so the time scale stays still while the echo point is dragged. Without them it follows the
  // delay time shown.
  const float span_s = echo_params ? echo_point_span(echo_params->time->unnormalize(1.0f)) : synced_span(delay_time);
  return delay_taps_layout(bounds, loop_filter_params.has_value(), span_s);
}

drevolt::LoopFilterCoefficients DelayTaps::loop_coefficients() const {
  if (!loop_filter_params) return {};
  return drevolt::loop_filter_coefficients(loop_filter_params->low_cut->value(), loop_filter_params->high_cut->value(),
                                           kFilterRateHz);
}

std::vector<Point> DelayTaps::handle_points(const DelayTapsLayout& layout) const {
  std::vector<Point> points;
  if (echo_params) points.push_back(echo_point(layout, delay_time, feedback));
  // Without a filter area the loop points are left out even if the filter parameters exist, and
  // the list is then shorter than handles().
  if (loop_filter_params && layout.filter) {
    const drevolt::LoopFilterCoefficients coefficients = loop_coefficients();
    points.push_back(loop_point(*layout.filter, coefficients, loop_filter_params->low_cut->value()));
    points.push_back(loop_point(*layout.filter, coefficients, loop_filter_params->high_cut->value()));
  }
  return points;
}

toolkit::LayoutBox DelayTaps::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                     const toolkit::SizeLimits& limits) {
  return display_box(size_rule(), limits);
}

namespace {

class DelayTapsEvents {
 public:
  DelayTapsEvents(const DelayTaps& taps, DelayTapsState& state, const DelayTapsLayout& layout, ParamShell& shell)
      : taps_(taps), state_(state), layout_(layout), shell_(shell) {}

  // A rebuild that took away the dragged handle (sync switched on under the echo point) ends its drag.
  void drop_vanished_drag() {
    if (state_.dragged && present(taps_.handles(), *state_.dragged)) return;
    // This runs on every event, so it acts only if a gesture or a tracked drag is actually left
    // over; an idle widget passes through without publishing anything.
    if (!state_.handles.begun.empty() || state_.handles.dragged) drop_handle_drag(state_.handles, shell_);
    state_.dragged.reset();
  }

  void answer(const HandleAction& action) {
    shell_.request_redraw();
    switch (action.kind) {
      // The index is still valid here: the points it came from were built from the same parameter
      // groups earlier in this event.
      case Kind::PressHandle: press(taps_.handles()[action.index]); break;
      case Kind::DoubleClickHandle: reset(taps_.handles()[action.index]); break;
      case Kind::DragHandle: drag(action.position); break;
      case Kind::ReleaseHandle: release(); break;
      // Returns before the capture below: a hover change asks for a redraw but does not claim the
      // event.
      case Kind::HoverChanged: return;
    }
    shell_.capture();
  }

 private:
  void press(DelayTapHandle handle) {
    state_.dragged = handle;
    // Pressing the echo point begins both time and feedback, because each later move sets the two
    // together.
    begin_handle_gesture(state_.handles, shell_, taps_.handle_params(handle));
  }

  void reset(DelayTapHandle handle) {
    // Whatever drag is still open goes first, so the resets are not mixed with a gesture in
    // progress.
    drop_handle_drag(state_.handles, shell_);
    state_.dragged.reset();
    for (const framework::ParameterRef& parameter : taps_.handle_params(handle)) {
      reset_float_param(shell_, *parameter.as_float());
    }
  }

  void drag(Point p) {
    if (!state_.dragged) return;
    // The parameter groups are dereferenced unchecked below. That relies on drop_vanished_drag
    // having run earlier in the same event and cleared a handle that is no longer present.
    switch (*state_.dragged) {
      case DelayTapHandle::Echo:
        set_dragged_plain(state_.handles, shell_, *taps_.echo_params->time, echo_time_at(layout_, p.x));
        set_dragged_plain(state_.handles, shell_, *taps_.echo_params->feedback, echo_feedback_at(layout_, p.y));
        break;
      case DelayTapHandle::LowCut:
        set_dragged_plain(state_.handles, shell_, *taps_.loop_filter_params->low_cut, loop_frequency_at(p));
        break;
      case DelayTapHandle::HighCut:
        set_dragged_plain(state_.handles, shell_, *taps_.loop_filter_params->high_cut, loop_frequency_at(p));
        break;
    }
  }

  // Only the horizontal position counts: 20 Hz at the plot's left edge, 20 kHz at its right.
  float loop_frequency_at(Point p) const { return frequency_at_x(p.x, layout_.plot); }

  void release() {
    end_handle_gesture(state_.handles, shell_);
    state_.dragged.reset();
  }

  // These refer to the widget, its state and locals of handle_event, so the object must not
  // outlive that call.
  const DelayTaps& taps_;
  DelayTapsState& state_;
  const DelayTapsLayout& layout_;
  ParamShell& shell_;
};

}  // namespace

void DelayTaps::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                             const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  DelayTapsState& state = node.state_as<DelayTapsState>();
  const DelayTapsLayout layout = taps_layout(box.bounds);
  DelayTapsEvents events(*this, state, layout, shell);
  // Must come before the empty check and the tracking: if the last handle vanished, the early
  // return would leave its gesture open, and otherwise the tracker would carry on with an outdated
  // index.
  events.drop_vanished_drag();
  if (handles().empty()) return;
  const std::vector<Point> points = handle_points(layout);
  const std::optional<HandleAction> action =
      track_point_handles(state.handles, event, cursor, box.bounds, points, shell.now());
  if (action) events.answer(*action);
}

toolkit::CursorKind DelayTaps::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox&,
                                           const toolkit::Cursor&) const {
  // With no handles, handle_event returns before tracking, so the hover flag may be left over from
  // earlier and is not consulted.
  if (handles().empty()) return toolkit::CursorKind::Default;
  return point_handle_cursor(node.state_as<DelayTapsState>().handles);
}

}  // namespace ambrisk
