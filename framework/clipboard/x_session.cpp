/*
 * Sets up the X connection that the clipboard works through. XSession::open connects, creates the
 * window and interns the atoms, in that order, and hands out a session only when all three steps
 * succeed. The session owns both the library and the connection, so a failure at any later step
 * cleans up through its destructor.
 */
#include "framework/clipboard/x_session.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace framework {
namespace {

const char* connection_error_text(int code) {
  switch (code) {
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED: return "an extension is not supported";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return "out of memory";
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED: return "request too long";
    case XCB_CONN_CLOSED_PARSE_ERR: return "the display name is not valid";
    case XCB_CONN_CLOSED_INVALID_SCREEN: return "the display has no such screen";
    case XCB_CONN_CLOSED_FDPASSING_FAILED: return "file descriptor passing failed";
    default: return "the connection was refused or broke";
  }
}

}  // namespace

std::unique_ptr<XSession> XSession::open(std::unique_ptr<XcbLibrary> xcb, std::string& reason) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    reason = "no X display (DISPLAY is not set)";
    return nullptr;
  }
  // Stays 0 unless connect fills in the screen that the display name selects.
  int screen_number = 0;
  xcb_connection_t* connection = xcb->connect(nullptr, &screen_number);
  // Wrapped before the error check on purpose: xcb_connect reports failure through an error state
  // on the returned connection, and even such a connection has to be disconnected.
  std::unique_ptr<XSession> session(new XSession(std::move(xcb), connection));
  if (const int code = session->xcb_->connection_has_error(connection); code != 0) {
    reason = std::string("cannot connect to X display ") + display + ": " + connection_error_text(code);
    return nullptr;
  }
  if (!session->create_window(screen_number, reason) || !session->intern_atoms(reason)) return nullptr;
  return session;
}

XSession::XSession(std::unique_ptr<XcbLibrary> xcb, xcb_connection_t* connection)
    : xcb_(std::move(xcb)), connection_(connection) {}

XSession::~XSession() {
  // Closing the connection also destroys the window and gives up the selection.
  xcb_->disconnect(connection_);
}

bool XSession::create_window(int screen_number, std::string& reason) {
  xcb_screen_iterator_t screens = xcb_->setup_roots_iterator(xcb_->get_setup(connection_));
  // The iterator starts at screen 0, so screen 2 takes two steps. rem counts the screens left,
  // including the current one; when it reaches 0, data no longer points to a screen and must not
  // be read.
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_->screen_next(&screens);
  if (screens.rem <= 0) {
    reason = "the X display has no screen";
    return false;
  }
  window_ = xcb_->generate_id(connection_);
  // Property changes drive both the timestamp probe and large incoming transfers.
  const uint32_t event_mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // An input-only window has no pixels but can hold properties and own a selection. X requires
  // depth and border width 0 for this class, and XCB_COPY_FROM_PARENT is 0 as a depth.
  xcb_->create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &event_mask);
  return true;
}

bool XSession::intern_atoms(std::string& reason) {
  struct Wanted {
    const char* name;
    xcb_atom_t* atom;
  };
  const Wanted wanted[] = {{"CLIPBOARD", &atoms_.clipboard},
                           {"TARGETS", &atoms_.targets},
                           {"TIMESTAMP", &atoms_.timestamp},
                           {"UTF8_STRING", &atoms_.utf8_string},
                           {"INCR", &atoms_.incr},
                           {"VORNIKEL_CLIPBOARD_TRANSFER", &atoms_.transfer},
                           {"VORNIKEL_CLIPBOARD_TIME", &atoms_.time_probe}};
  // Ask for all of them before waiting, so interning costs one round trip.
  xcb_intern_atom_cookie_t cookies[std::size(wanted)];
  for (std::size_t i = 0; i < std::size(wanted); ++i) {
    // The 0 is only_if_exists: the server creates a name it does not know yet instead of answering
    // with no atom.
    cookies[i] = xcb_->intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(wanted[i].name)), wanted[i].name);
  }
  bool complete = true;
  for (std::size_t i = 0; i < std::size(wanted); ++i) {
    // The loop goes on after a missing reply so that every cookie is collected and every reply
    // freed. An atom without a reply keeps XCB_ATOM_NONE, and complete then stays false.
    xcb_intern_atom_reply_t* reply = xcb_->intern_atom_reply(connection_, cookies[i], nullptr);
    if (reply != nullptr) *wanted[i].atom = reply->atom;
    complete = complete && reply != nullptr;
    std::free(reply);
  }
  if (!complete) reason = "the X server did not register the clipboard atoms";
  return complete;
}

}  // namespace framework
