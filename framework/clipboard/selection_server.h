#pragma once
#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/clipboard/x_session.h"

namespace framework {

// The owner's side of the CLIPBOARD selection: holds the text we copied and answers other
// programs' requests for it (TARGETS, TIMESTAMP, UTF8_STRING, STRING), sending large texts in
// pieces (INCR). Service thread only.
class SelectionServer {
 public:
  using Clock = std::chrono::steady_clock;

  // Texts above this size go in pieces of this size: well below the smallest request size a
  // server must accept, and small enough that a requestor takes them without a large buffer.
  static constexpr std::size_t piece_bytes = 64 * 1024;
  // A requestor that takes no piece for this long has gone away; its transfer is dropped.
  static constexpr std::chrono::seconds stalled_transfer_timeout{5};

  explicit SelectionServer(const XSession& session);

  // Takes the selection with `text`, acquired at server `time`. Returns an error text or empty.
  std::string own(std::string text, xcb_timestamp_t time);
  // The text we serve, or null while another program owns the selection.
  const std::string* text() const { return text_.get(); }

  void answer(const xcb_selection_request_event_t& request);
  void lose(const xcb_selection_clear_event_t& clear);
  // A property change on a requestor's window: the next piece may be wanted.
  void property_changed(const xcb_property_notify_event_t& change);
  void drop_stalled(Clock::time_point now);
  std::optional<Clock::time_point> next_deadline() const;

 private:
  struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    std::shared_ptr<const std::string> bytes;  // kept even if the text is replaced meanwhile
    std::size_t sent;
    Clock::time_point deadline;
  };

  // Writes the property for a target; false when the target is not served.
  bool write_target(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target);
  void write_text(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                  std::shared_ptr<const std::string> bytes);
  void send_piece(Transfer& transfer);
  void watch_window(xcb_window_t window, bool watch);
  void unwatch_if_idle(xcb_window_t window);
  void notify(const xcb_selection_request_event_t& request, xcb_atom_t property);

  const XSession& session_;
  std::shared_ptr<const std::string> text_;
  xcb_timestamp_t acquired_ = XCB_CURRENT_TIME;
  std::vector<Transfer> transfers_;
};

}  // namespace framework
