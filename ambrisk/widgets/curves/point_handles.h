#pragma once

// Draggable point handles (EQ curve, filter view, rotary view, delay taps, reverb display): the pointer
// tracking they share. A press on a handle within the widget's own bounds starts a drag, moves drag it,
// and the left release ends it, even when the release comes without a cursor position (it then ends
// where the cursor was last known). Every widget sees every press, so a handle drawn outside its
// widget's bounds never grabs presses meant for the controls around it. Window thread.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "framework/params/parameter_ref.h"
#include "toolkit/input/click.h"
#include "toolkit/input/events.h"
#include "toolkit/runtime/event_shell.h"

namespace ambrisk {

// Kept by each display with draggable points, in its private state.
struct PointHandleState {
  std::optional<std::size_t> dragged;
  bool hovered = false;
  std::size_t hovered_index = 0;
  std::optional<toolkit::Click> last_click;
  // Where the cursor was last known; a drag whose release comes without a position ends here.
  std::optional<toolkit::Point> last_position;
  // The parameters the current drag's press began, so its release ends exactly those.
  std::vector<framework::ParameterRef> begun;
};

struct HandleAction {
  enum class Kind { DragHandle, HoverChanged, PressHandle, DoubleClickHandle, ReleaseHandle };

  Kind kind = Kind::HoverChanged;
  std::size_t index = 0;  // the handle concerned (for HoverChanged: the hovered one, if any)
  toolkit::Point position;  // the cursor (DragHandle) or the position the drag ended at (ReleaseHandle)

  friend bool operator==(const HandleAction&, const HandleAction&) = default;
};

// Tracks one event over the handle points; `now` is the event's time (for double clicks). Pushes no
// message: the display turns the action into parameter edits.
std::optional<HandleAction> track_point_handles(PointHandleState& state, const toolkit::Event& event,
                                                const toolkit::Cursor& cursor, const toolkit::Rect& bounds,
                                                std::span<const toolkit::Point> points, toolkit::TimePoint now);

// Begin for each parameter a handle moves, remembered in the state; call on PressHandle.
void begin_handle_gesture(PointHandleState& state, toolkit::EventShell<ParamEdit>& shell,
                          std::span<const framework::ParameterRef> parameters);
// End for each parameter the press began, then forgets them; call on ReleaseHandle.
void end_handle_gesture(PointHandleState& state, toolkit::EventShell<ParamEdit>& shell);

}  // namespace ambrisk
