#pragma once

// The global cursor: where the pointer is, as every widget sees it. It follows the moves; leaving the
// window makes it unavailable unless a button is held (the shell grabs the pointer during a drag, so
// moves keep coming from outside and the release arrives wherever it happens); after the last release
// outside the window it becomes unavailable.

#include "toolkit/input/events.h"

namespace toolkit {

class CursorTracker {
 public:
  // The cursor for delivering this event (moves take effect before delivery).
  void before(const Event& event);
  // Takes effect after delivery: a release outside the window ends the known position.
  void after(const Event& event);

  Cursor cursor() const { return cursor_; }
  bool any_button_held() const { return buttons_held_ > 0; }

 private:
  Cursor cursor_;
  int buttons_held_ = 0;
  bool inside_ = false;
};

}  // namespace toolkit
