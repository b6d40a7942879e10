/*
 * Plays a clipboard owner that promises an INCR transfer and then goes silent. The constructor
 * opens an X session of its own and claims the selection. announce_and_stall() uses that session
 * without a check, so error() has to be looked at first.
 */
#include "tests/framework/clipboard/stalling_incr_owner.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace test_support {

StallingIncrOwner::StallingIncrOwner() {
  std::unique_ptr<framework::XcbLibrary> xcb = framework::XcbLibrary::load(error_);
  if (!xcb) return;
  session_ = framework::XSession::open(std::move(xcb), error_);
  if (!session_) return;
  const framework::XcbLibrary& x = session_->xcb();
  xcb_connection_t* connection = session_->connection();
  const xcb_atom_t clipboard = session_->atoms().clipboard;
  x.set_selection_owner(connection, session_->window(), clipboard, XCB_CURRENT_TIME);
  // The reply comes after the server has made us the owner.
  xcb_get_selection_owner_reply_t* reply =
      x.get_selection_owner_reply(connection, x.get_selection_owner(connection, clipboard), nullptr);
  if (reply == nullptr || reply->owner != session_->window()) error_ = "the stalling owner did not get the clipboard";
  std::free(reply);
}

bool StallingIncrOwner::announce_and_stall(std::chrono::milliseconds limit) {
  const framework::XcbLibrary& x = session_->xcb();
  xcb_connection_t* connection = session_->connection();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    while (xcb_generic_event_t* event = x.poll_for_event(connection)) {
      // The top bit marks events that came through SendEvent, so it is masked off before the
      // comparison.
      const bool is_request = (event->response_type & 0x7F) == XCB_SELECTION_REQUEST;
      // Copied out because the event is freed next, while the answer still needs the request's
      // fields.
      const auto request = *reinterpret_cast<const xcb_selection_request_event_t*>(event);
      std::free(event);
      if (!is_request) continue;
      const uint32_t announced_size = 1'000'000;
      // An INCR property holds only the size to expect; the notify below sends the requestor to
      // read it.
      x.change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                        session_->atoms().incr, 32, 1, &announced_size);
      xcb_selection_notify_event_t notify{};
      notify.response_type = XCB_SELECTION_NOTIFY;
      notify.time = request.time;
      notify.requestor = request.requestor;
      notify.selection = request.selection;
      notify.target = request.target;
      notify.property = request.property;
      // SendEvent transmits 32 bytes, but the notify struct has only 24, so zeros fill the rest.
      char wire[32] = {};
      std::memcpy(wire, &notify, sizeof(notify));
      x.send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, wire);
      x.flush(connection);
      return true;
    }
    // Sleeps at most 10 ms, so the deadline is checked even when the server sends nothing.
    pollfd watched{x.get_file_descriptor(connection), POLLIN, 0};
    poll(&watched, 1, 10);
  }
  return false;
}

}  // namespace test_support
