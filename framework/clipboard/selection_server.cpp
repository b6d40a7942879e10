/*
 * Serves copied text to other X clients once the clipboard selection is taken. A request enters
 * through answer, which has the property written on the requestor's window and then sends the
 * notification. Text above piece_bytes becomes a Transfer instead, which property_changed advances
 * by one piece per deletion and drop_stalled ends once its deadline passes. A Transfer shares
 * ownership of its bytes, so a later own or lose does not disturb one under way.
 */
#include "framework/clipboard/selection_server.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/clipboard/latin1_text.h"

namespace framework {

SelectionServer::SelectionServer(const XSession& session) : session_(session) {}

// SetSelectionOwner has no reply, and the server ignores it when the time is older than the
// selection's last change. The owner is therefore read back, at the cost of a round trip. On
// failure text_ and acquired_ keep their earlier values.
std::string SelectionServer::own(std::string text, xcb_timestamp_t time) {
  const XcbLibrary& xcb = session_.xcb();
  xcb_connection_t* connection = session_.connection();
  const xcb_atom_t clipboard = session_.atoms().clipboard;
  xcb.set_selection_owner(connection, session_.window(), clipboard, time);
  xcb_get_selection_owner_reply_t* reply =
      xcb.get_selection_owner_reply(connection, xcb.get_selection_owner(connection, clipboard), nullptr);
  const bool owned = reply != nullptr && reply->owner == session_.window();
  std::free(reply);
  if (!owned) return "another program holds on to the clipboard";
  text_ = std::make_shared<const std::string>(std::move(text));
  acquired_ = time;
  return {};
}

void SelectionServer::lose(const xcb_selection_clear_event_t& clear) {
  // A clear from before our latest acquisition belongs to an ownership we already replaced.
  if (clear.selection != session_.atoms().clipboard || clear.time < acquired_) return;
  // From here on answer refuses requests, since it checks text_ for null first.
  text_.reset();
}

void SelectionServer::answer(const xcb_selection_request_event_t& request) {
  // Clients older than ICCCM 2 name no property: the target then is the property.
  constexpr xcb_atom_t none = XCB_ATOM_NONE;
  const xcb_atom_t property = request.property != none ? request.property : request.target;
  // The order of the tests matters: write_target dereferences text_ for STRING, so null must be
  // ruled out before it runs. The property must also be written before notify, because the
  // requestor reads it as soon as the notification arrives. A refusal is the same notification
  // with no property.
  const bool served = text_ != nullptr && request.selection == session_.atoms().clipboard &&
                      write_target(request.requestor, property, request.target);
  notify(request, served ? property : none);
}

bool SelectionServer::write_target(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target) {
  const XcbLibrary& xcb = session_.xcb();
  const ClipboardAtoms& atoms = session_.atoms();
  if (target == atoms.targets) {
    // This list has to match the branches below: a target added to one needs the other.
    const xcb_atom_t targets[] = {atoms.targets, atoms.timestamp, atoms.utf8_string, XCB_ATOM_STRING};
    xcb.change_property(session_.connection(), XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                        std::size(targets), targets);
    return true;
  }
  if (target == atoms.timestamp) {
    xcb.change_property(session_.connection(), XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1,
                        &acquired_);
    return true;
  }
  if (target == atoms.utf8_string) {
    write_text(requestor, property, target, text_);
    return true;
  }
  if (target == XCB_ATOM_STRING) {
    // STRING means Latin-1 in X, so the text is converted into a buffer of its own. A long
    // transfer then keeps that buffer alive through its shared pointer.
    write_text(requestor, property, target, std::make_shared<const std::string>(utf8_to_latin1(*text_)));
    return true;
  }
  return false;
}

void SelectionServer::write_text(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                                 std::shared_ptr<const std::string> bytes) {
  const XcbLibrary& xcb = session_.xcb();
  // A text of exactly piece_bytes still goes in one write, as does an empty one, which gives a
  // zero-length property.
  if (bytes->size() <= piece_bytes) {
    xcb.change_property(session_.connection(), XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
                        static_cast<uint32_t>(bytes->size()), bytes->data());
    return;
  }
  // INCR: announce the size; each time the requestor deletes the property, the next piece follows.
  watch_window(requestor, true);
  // A repeated request for the same window and property replaces the old transfer; otherwise one
  // deletion would match two entries.
  std::erase_if(transfers_, [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
  // INCR carries one 32-bit value, which the requestor may treat only as a lower bound, so capping
  // it is allowed.
  const auto size = static_cast<uint32_t>(std::min<std::size_t>(bytes->size(), UINT32_MAX));
  xcb.change_property(session_.connection(), XCB_PROP_MODE_REPLACE, requestor, property, session_.atoms().incr, 32,
                      1, &size);
  transfers_.push_back({requestor, property, type, std::move(bytes), 0, Clock::now() + stalled_transfer_timeout});
}

void SelectionServer::property_changed(const xcb_property_notify_event_t& change) {
  // Our own writes to the property also raise this event, with the new-value state. Reacting to
  // them would send the next piece before the requestor took the last one.
  if (change.state != XCB_PROPERTY_DELETE) return;
  const auto found = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
    return t.requestor == change.window && t.property == change.atom;
  });
  if (found == transfers_.end()) return;
  // Must be read before send_piece moves sent. With 150000 bytes, four deletions bring pieces of
  // 65536, 65536, 18928 and 0 bytes; only at the fourth is sent already equal to the size.
  const bool finished = found->sent == found->bytes->size();
  send_piece(*found);
  if (!finished) return;
  // The empty piece just sent ends the transfer.
  const xcb_window_t requestor = found->requestor;
  transfers_.erase(found);
  unwatch_if_idle(requestor);
}

// Once everything is sent the length comes out as 0, which writes the empty piece that INCR uses
// as its end mark. Each piece also renews the deadline, so the timeout limits the wait for one
// deletion, not the whole transfer.
void SelectionServer::send_piece(Transfer& transfer) {
  const std::size_t length = std::min(piece_bytes, transfer.bytes->size() - transfer.sent);
  session_.xcb().change_property(session_.connection(), XCB_PROP_MODE_REPLACE, transfer.requestor,
                                 transfer.property, transfer.type, 8, static_cast<uint32_t>(length),
                                 transfer.bytes->data() + transfer.sent);
  transfer.sent += length;
  transfer.deadline = Clock::now() + stalled_transfer_timeout;
}

// A deadline equal to now counts as passed, so a caller that wakes exactly at next_deadline makes
// progress. Windows are unwatched only after the erase, when unwatch_if_idle sees just the
// surviving transfers; a window listed twice merely gets the same request again.
void SelectionServer::drop_stalled(Clock::time_point now) {
  std::vector<xcb_window_t> dropped;
  std::erase_if(transfers_, [&](const Transfer& t) {
    if (t.deadline > now) return false;
    dropped.push_back(t.requestor);
    return true;
  });
  for (xcb_window_t window : dropped) unwatch_if_idle(window);
}

std::optional<SelectionServer::Clock::time_point> SelectionServer::next_deadline() const {
  std::optional<Clock::time_point> next;
  for (const Transfer& t : transfers_) {
    if (!next || t.deadline < *next) next = t.deadline;
  }
  return next;
}

// The event mask belongs to the window, not to a property, so it must stay while another transfer
// to the same requestor is running.
void SelectionServer::unwatch_if_idle(xcb_window_t window) {
  const bool busy = std::any_of(transfers_.begin(), transfers_.end(),
                                [&](const Transfer& t) { return t.requestor == window; });
  if (!busy) watch_window(window, false);
}

void SelectionServer::watch_window(xcb_window_t window, bool watch) {
  // Our event mask on a requestor's window is ours alone; it does not disturb its owner.
  const uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
  session_.xcb().change_window_attributes(session_.connection(), window, XCB_CW_EVENT_MASK, &mask);
}

void SelectionServer::notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t event{};
  event.response_type = XCB_SELECTION_NOTIFY;
  event.time = request.time;
  event.requestor = request.requestor;
  event.selection = request.selection;
  event.target = request.target;
  event.property = property;
  // SendEvent always carries 32 bytes; the struct holds only the meaningful first ones.
  char wire[32] = {};
  static_assert(sizeof(event) <= sizeof(wire));
  std::memcpy(wire, &event, sizeof(event));
  // With an empty event mask the server delivers the event to the client that created the
  // requestor window.
  session_.xcb().send_event(session_.connection(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, wire);
}

}  // namespace framework
