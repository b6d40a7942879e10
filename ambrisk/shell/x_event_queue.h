#pragma once
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "ambrisk/shell/x_connection.h"

namespace ambrisk {

struct FreeEvent {
  void operator()(xcb_generic_event_t* event) const { std::free(event); }
};
using XEvent = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

// The connection's events with one event of lookahead, so a key release can be told apart from
// the release and press pair of a server-side auto-repeat.
class XEventQueue {
 public:
  explicit XEventQueue(const XConnection& x) : x_(x) {}

  // The next event that has arrived, null when none is waiting (reads the socket without blocking).
  XEvent next();
  // The event that next() will return, without taking it; null when none is waiting.
  const xcb_generic_event_t* peek();
  // True when an event is waiting in memory, so waiting on the socket would sleep past it.
  bool has_queued();

 private:
  const XConnection& x_;
  XEvent lookahead_;
};

}  // namespace ambrisk
