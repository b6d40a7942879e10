/*
 * Fetches another program's clipboard text as a small state machine driven by X events. After
 * start asks for the conversion, selection_notified takes either the whole text or the
 * announcement of a transfer in pieces, which property_changed then collects in text_. Each way a
 * read can end goes through finish, which fulfils the promise and returns to Idle.
 */
#include "framework/clipboard/selection_reader.h"

#include <cstdint>
#include <cstdlib>

namespace framework {
namespace {

// Some owners answer any request with whatever they hold; only the property's type tells.
constexpr const char* no_text_reason = "the clipboard holds no text";

}  // namespace

SelectionReader::SelectionReader(const XSession& session) : session_(session) {}

// Call only when busy() is false: replacing an unfulfilled promise would give the earlier caller a
// broken_promise exception. The request is not flushed here; the service's loop does that before
// it waits.
void SelectionReader::start(std::promise<ClipboardText> reply, xcb_timestamp_t time,
                            std::chrono::milliseconds timeout) {
  reply_ = std::move(reply);
  time_ = time;
  timeout_ = timeout;
  deadline_ = Clock::now() + timeout;
  text_.clear();
  stage_ = Stage::AwaitingAnswer;
  const ClipboardAtoms& atoms = session_.atoms();
  session_.xcb().convert_selection(session_.connection(), session_.window(), atoms.clipboard, atoms.utf8_string,
                                   atoms.transfer, time);
}

void SelectionReader::selection_notified(const xcb_selection_notify_event_t& notify) {
  // An answer to an earlier read that timed out carries that read's time.
  if (stage_ != Stage::AwaitingAnswer || notify.requestor != session_.window() ||
      notify.selection != session_.atoms().clipboard || notify.time != time_) {
    return;
  }
  // No property means that the owner could not convert its content to UTF-8 text.
  if (notify.property == XCB_ATOM_NONE) {
    finish({{}, no_text_reason});
    return;
  }
  Property property = take_property();
  if (!property.fetched) {
    finish({{}, "the clipboard text could not be fetched"});
  } else if (property.type == session_.atoms().incr) {
    // Taking the INCR property away asks the owner for the first piece.
    stage_ = Stage::AwaitingPiece;
    // The limit holds for each piece, not for the sum: with 1000 ms, ten pieces 900 ms apart take
    // 9 seconds and still succeed.
    deadline_ = Clock::now() + timeout_;
  } else if (property.type != session_.atoms().utf8_string) {
    finish({{}, no_text_reason});
  } else {
    finish({std::move(property.bytes), {}});
  }
}

void SelectionReader::property_changed(const xcb_property_notify_event_t& change) {
  // Deleting a piece also reports a change of this property, so only new values count. The change
  // that brought the INCR announcement falls under AwaitingAnswer and is skipped too.
  if (stage_ != Stage::AwaitingPiece || change.atom != session_.atoms().transfer ||
      change.state != XCB_PROPERTY_NEW_VALUE) {
    return;
  }
  Property piece = take_property();
  if (!piece.fetched) {
    // An empty piece marks the end of the transfer. It is tested before the type, so the text is
    // complete whatever type that piece has.
    finish({{}, "the clipboard text could not be fetched"});
  } else if (piece.bytes.empty()) {
    finish({std::move(text_), {}});
  } else if (piece.type != session_.atoms().utf8_string) {
    finish({{}, no_text_reason});
  } else {
    text_ += piece.bytes;
    deadline_ = Clock::now() + timeout_;
  }
}

void SelectionReader::expire(Clock::time_point now) {
  // A read expires at the deadline itself, not just after it, so a wake-up exactly on time is
  // enough.
  if (stage_ == Stage::Idle || now < deadline_) return;
  const std::string waited = std::to_string(timeout_.count()) + " ms";
  if (stage_ == Stage::AwaitingAnswer) {
    finish({{}, "the program holding the clipboard did not answer within " + waited});
  } else {
    finish({{}, "the program holding the clipboard stopped sending for " + waited});
  }
}

std::optional<SelectionReader::Clock::time_point> SelectionReader::deadline() const {
  if (stage_ == Stage::Idle) return std::nullopt;
  return deadline_;
}

void SelectionReader::abandon(const std::string& reason) {
  // When idle, the promise has already been fulfilled or was never given, and setting it would
  // throw.
  if (stage_ != Stage::Idle) finish({{}, reason});
}

// Fetches and deletes the transfer property. The length is counted in units of four bytes, hence
// the division. A missing reply leaves fetched false, which sets a failure apart from an empty
// property.
SelectionReader::Property SelectionReader::take_property() {
  const XcbLibrary& xcb = session_.xcb();
  // The whole property in one reply; deleting it is what lets an INCR owner send on.
  const xcb_get_property_cookie_t cookie = xcb.get_property(session_.connection(), 1, session_.window(),
                                                            session_.atoms().transfer, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                            UINT32_MAX / 4);
  xcb_get_property_reply_t* reply = xcb.get_property_reply(session_.connection(), cookie, nullptr);
  Property property;
  if (reply != nullptr) {
    property.fetched = true;
    property.type = reply->type;
    // Points into the reply, so the bytes must be copied before it is freed.
    const auto* bytes = static_cast<const char*>(xcb.get_property_value(reply));
    const int length = xcb.get_property_value_length(reply);
    property.bytes.assign(bytes, static_cast<std::size_t>(length > 0 ? length : 0));
  }
  std::free(reply);
  return property;
}

// The result comes by value, so a text moved out of text_ is not touched by the clear.
void SelectionReader::finish(ClipboardText result) {
  stage_ = Stage::Idle;
  text_.clear();
  reply_.set_value(std::move(result));
}

}  // namespace framework
