/*
 * Splits the tracking of each event around its delivery: a release lowers the button count only in
 * after, so widgets handling it still see the position.
 */
#include "toolkit/runtime/cursor_tracker.h"

namespace toolkit {

void CursorTracker::before(const Event& event) {
  if (const auto* moved = std::get_if<MouseMoved>(&event)) {
    cursor_ = Cursor::at(moved->position);
    // While a button is held, moves may come from outside, so they do not prove the pointer is
    // inside.
    if (buttons_held_ == 0) inside_ = true;
  } else if (std::holds_alternative<MouseEntered>(event)) {
    inside_ = true;
  } else if (std::holds_alternative<MouseLeft>(event)) {
    inside_ = false;
    if (buttons_held_ == 0) cursor_ = Cursor::unavailable();
  } else if (std::holds_alternative<MousePressed>(event)) {
    ++buttons_held_;
  }
}

void CursorTracker::after(const Event& event) {
  if (!std::holds_alternative<MouseReleased>(event)) return;
  // A release without a counted press leaves the count at 0.
  if (buttons_held_ > 0) --buttons_held_;
  if (buttons_held_ == 0 && !inside_) cursor_ = Cursor::unavailable();
}

}  // namespace toolkit
