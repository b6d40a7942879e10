#pragma once
#include <xcb/xcb.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "framework/clipboard/clipboard.h"
#include "framework/clipboard/x_session.h"

namespace framework {

// Reads another program's CLIPBOARD selection as UTF-8 text, one read at a time, taking large
// texts in pieces (INCR). Each answer of the owner must come within the read's timeout, so an
// owner that hangs costs one timeout, not the caller's thread. Service thread only.
class SelectionReader {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SelectionReader(const XSession& session);

  bool busy() const { return stage_ != Stage::Idle; }
  // Asks the owner for the text; `reply` is fulfilled from the events that follow. `time` is
  // the server time of the request, which the owner's answer repeats.
  void start(std::promise<ClipboardText> reply, xcb_timestamp_t time, std::chrono::milliseconds timeout);

  void selection_notified(const xcb_selection_notify_event_t& notify);
  // A property change on our window: the next piece of an INCR transfer may have come.
  void property_changed(const xcb_property_notify_event_t& change);
  void expire(Clock::time_point now);
  std::optional<Clock::time_point> deadline() const;
  // Ends a read in progress with `reason`, as when the service stops.
  void abandon(const std::string& reason);

 private:
  enum class Stage { Idle, AwaitingAnswer, AwaitingPiece };
  struct Property {
    bool fetched = false;
    xcb_atom_t type = XCB_ATOM_NONE;
    std::string bytes;
  };

  Property take_property();
  void finish(ClipboardText result);

  const XSession& session_;
  Stage stage_ = Stage::Idle;
  std::promise<ClipboardText> reply_;
  xcb_timestamp_t time_ = XCB_CURRENT_TIME;
  std::chrono::milliseconds timeout_{0};
  Clock::time_point deadline_;
  std::string text_;
};

}  // namespace framework
