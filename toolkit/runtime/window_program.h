#pragma once

// WindowProgram: the face a running program shows to the window shell that drives it. The shell owns
// the window, the clock and the painter; the program owns its state and its element tree. Every call is
// made on the window thread.
//
// A shell's loop: resize on configure; gather the pending input into one batch and dispatch it; raise
// TimerTick in a batch once next_deadline has passed; when wants_frame, draw into a painter and present
// the frame; show cursor_kind; take the X keyboard focus while text_input_focused.

#include <optional>
#include <span>

#include "toolkit/geometry.h"
#include "toolkit/input/clock.h"
#include "toolkit/input/cursor_kind.h"
#include "toolkit/input/events.h"
#include "toolkit/input/key_interest.h"
#include "toolkit/paint/painter.h"

namespace toolkit {

class WindowProgram {
 public:
  virtual ~WindowProgram() = default;

  // The window's logical size (device pixels / scale) and scale factor. Lays the tree out again and
  // delivers a WindowResized event to widgets and filters; the shell does not put one in a batch itself.
  virtual void resize(Size logical_size, float scale) = 0;
  // Handles one batch of events: widgets (popups first), then filters, then update per message, tasks.
  virtual void dispatch(std::span<const Event> events) = 0;
  // True after an update, a resize or a redraw request, until the next draw.
  virtual bool wants_frame() const = 0;
  // Draws the whole window (tree, then popups) into the painter; clears wants_frame.
  virtual void draw(Painter& painter) = 0;
  // The pointer shape for the current cursor position.
  virtual CursorKind cursor_kind() const = 0;
  // When the shell must wake the program with a TimerTick (timer subscriptions, timed redraws), if ever.
  virtual std::optional<TimePoint> next_deadline() const = 0;
  // True while a text input holds the keyboard focus.
  virtual bool text_input_focused() const = 0;
  // The keys the program takes when a host offers them: by default every key while a text input has
  // the focus and none otherwise.
  virtual KeyInterest key_interest() const { return text_input_focused() ? KeyInterest::every_key() : KeyInterest(); }
};

}  // namespace toolkit
