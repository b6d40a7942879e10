/*
 * Every read checks the one lookahead slot first, so events keep their arrival order.
 */
#include "ambrisk/shell/x_event_queue.h"

namespace ambrisk {

XEvent XEventQueue::next() {
  if (lookahead_) return std::move(lookahead_);
  return XEvent(x_.xcb().poll_for_event(x_.connection()));
}

const xcb_generic_event_t* XEventQueue::peek() {
  if (!lookahead_) lookahead_.reset(x_.xcb().poll_for_event(x_.connection()));
  return lookahead_.get();
}

// Looks only at events xcb has already read, leaving the socket alone.
bool XEventQueue::has_queued() {
  if (!lookahead_) lookahead_.reset(x_.xcb().poll_for_queued_event(x_.connection()));
  return lookahead_ != nullptr;
}

}  // namespace ambrisk
