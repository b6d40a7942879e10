#pragma once

// The interaction both sliders share: press to drag (the value jumps to the pointer), Shift for a fine
// drag that starts where the value is, double click or Ctrl-press to reset, and the gesture closed on
// release or when the slider becomes disabled. Each slider keeps its own state type deriving from
// SliderInteraction, so the two never share a state node. Window thread.

#include <optional>

#include "ambrisk/widgets/sliders/slider_track.h"
#include "toolkit/input/click.h"
#include "toolkit/input/cursor_kind.h"
#include "toolkit/input/events.h"
#include "toolkit/input/keys.h"
#include "toolkit/runtime/event_shell.h"

namespace ambrisk {

struct SliderInteraction {
  SliderState drag;
  // The parameter the open gesture began on; its Sets and its End go there.
  std::optional<framework::ParameterRef> gesture;
  std::optional<toolkit::Click> last_click;
  toolkit::Modifiers modifiers;
  bool hovered = false;
  // Where the pointer last was: events without a position are measured here.
  std::optional<toolkit::Point> last_position;
};

struct SliderTarget {
  framework::FloatParameter& parameter;
  bool disabled = false;
  toolkit::Rect bounds;
  SliderTrack track;
};

void handle_slider_event(SliderInteraction& state, const SliderTarget& target, const toolkit::Event& event,
                         const toolkit::Cursor& cursor, ParamShell& shell);
toolkit::CursorKind slider_cursor_kind(const SliderInteraction& state, bool disabled, const toolkit::Rect& bounds,
                                       const toolkit::Cursor& cursor);

}  // namespace ambrisk
