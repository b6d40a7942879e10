/*
 * Turns pointer events into handle actions and brackets the parameter edits that follow from them.
 * track_point_handles notes the cursor, then routes left releases, moves and left presses to one
 * helper each, all working on the same PointHandleState. Tracking publishes nothing, so the caller
 * must open the gesture on a press and close it on a release; the index in `dragged` and the list
 * in `begun` are cleared separately.
 */
#include "ambrisk/widgets/curves/point_handles.h"

#include "ambrisk/widgets/curves/point_hits.h"

namespace ambrisk {

namespace {

using Kind = HandleAction::Kind;
using toolkit::Point;

std::optional<HandleAction> track_move(PointHandleState& state, Point cursor, const toolkit::Rect& bounds,
                                       std::span<const Point> points) {
  // An open drag takes precedence over hovering: it continues outside the bounds, and the hover
  // fields keep their values until it ends.
  if (state.dragged) return HandleAction{Kind::DragHandle, *state.dragged, cursor};
  const std::optional<std::size_t> hit = nearest_point(points, cursor);
  const bool was_hovered = state.hovered;
  const std::size_t was_index = state.hovered_index;
  if (!hit) {
    state.hovered = false;
    if (was_hovered) return HandleAction{Kind::HoverChanged, was_index, cursor};
    return std::nullopt;
  }
  // A cursor just outside the bounds can still be within reach of a handle near the edge; that
  // does not count as hovering.
  state.hovered = bounds.contains(cursor);
  state.hovered_index = *hit;
  // A different index matters only while hovered, so moving past handles outside the bounds
  // reports nothing.
  const bool changed = state.hovered != was_hovered || (state.hovered && *hit != was_index);
  if (changed) return HandleAction{Kind::HoverChanged, *hit, cursor};
  return std::nullopt;
}

std::optional<HandleAction> track_press(PointHandleState& state, Point cursor, const toolkit::Rect& bounds,
                                        std::span<const Point> points, toolkit::TimePoint now) {
  if (!bounds.contains(cursor)) return std::nullopt;
  const std::optional<std::size_t> hit = nearest_point(points, cursor);
  if (!hit) return std::nullopt;
  const toolkit::Click click = toolkit::Click::next(cursor, toolkit::MouseButton::Left, state.last_click, now);
  state.last_click = click;
  // Returning before `dragged` is set means that the second press of a double click opens no drag.
  if (click.kind() == toolkit::Click::Kind::Double) return HandleAction{Kind::DoubleClickHandle, *hit, cursor};
  state.dragged = *hit;
  return HandleAction{Kind::PressHandle, *hit, cursor};
}

std::optional<HandleAction> track_release(PointHandleState& state) {
  if (!state.dragged) return std::nullopt;
  const std::size_t index = *state.dragged;
  state.dragged.reset();
  return HandleAction{Kind::ReleaseHandle, index, state.last_position.value_or(Point{})};
}

}  // namespace

std::optional<HandleAction> track_point_handles(PointHandleState& state, const toolkit::Event& event,
                                                const toolkit::Cursor& cursor, const toolkit::Rect& bounds,
                                                std::span<const Point> points, toolkit::TimePoint now) {
  // Stored before the event is dispatched, so a release that has a position ends the drag there
  // and not at the previous move.
  if (cursor.position) state.last_position = cursor.position;
  if (const auto* released = std::get_if<toolkit::MouseReleased>(&event)) {
    // Ends the drag with or without a cursor position, so no drag is left hanging.
    if (released->button == toolkit::MouseButton::Left) return track_release(state);
    return std::nullopt;
  }
  if (!cursor.position) return std::nullopt;
  if (std::holds_alternative<toolkit::MouseMoved>(event)) return track_move(state, *cursor.position, bounds, points);
  if (const auto* pressed = std::get_if<toolkit::MousePressed>(&event)) {
    if (pressed->button == toolkit::MouseButton::Left) return track_press(state, *cursor.position, bounds, points, now);
  }
  return std::nullopt;
}

void begin_handle_gesture(PointHandleState& state, toolkit::EventShell<ParamEdit>& shell,
                          std::span<const framework::ParameterRef> parameters) {
  // Closes a gesture still open, so that a second press without a release between them leaves no
  // begin without its end.
  end_handle_gesture(state, shell);
  for (const framework::ParameterRef& parameter : parameters) {
    shell.publish(ParamEdit::begin(parameter));
    state.begun.push_back(parameter);
  }
}

void end_handle_gesture(PointHandleState& state, toolkit::EventShell<ParamEdit>& shell) {
  for (const framework::ParameterRef& parameter : state.begun) shell.publish(ParamEdit::end(parameter));
  state.begun.clear();
}

}  // namespace ambrisk
