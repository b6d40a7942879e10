/*
 * Gets a window its display connection in a fixed order, because each step calls through what the
 * one before it set up: libraries, then connection and screen, then atoms. open returns null at
 * the first required step that fails, and the destructor of the half-built object releases what it
 * already holds. A failed atom request does not fail the opening.
 */
#include "ambrisk/shell/x_connection.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace ambrisk {

std::unique_ptr<XConnection> XConnection::open(std::string& reason) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    reason = "cannot open the editor window: no X display (DISPLAY is not set)";
    return nullptr;
  }
  std::unique_ptr<XConnection> x(new XConnection);
  x->xcb_ = framework::XcbLibrary::load(reason);
  if (!x->xcb_) return nullptr;
  x->keyboard_ = framework::KeyboardLibrary::load(reason);
  if (!x->keyboard_) return nullptr;
  // A missing optional library leaves its message here, where it is dropped, so the caller's
  // reason is kept for failures that end the opening.
  std::string optional_reason;
  x->shm_ = framework::XcbShmLibrary::load(optional_reason);
  x->cursor_ = framework::XcbCursorLibrary::load(optional_reason);
  if (!x->connect(reason)) return nullptr;
  x->intern_atoms();
  return x;
}

// xcb_connect returns an object even when it fails, and that one must be disconnected too, so this
// also covers a refused connection.
XConnection::~XConnection() {
  if (connection_ != nullptr) xcb_->disconnect(connection_);
}

bool XConnection::connect(std::string& reason) {
  int screen_number = 0;
  connection_ = xcb_->connect(nullptr, &screen_number);
  if (xcb_->connection_has_error(connection_) != 0) {
    reason = std::string("cannot open the editor window: the X display ") + std::getenv("DISPLAY") +
             " refused the connection";
    return false;
  }
  xcb_screen_iterator_t screens = xcb_->setup_roots_iterator(xcb_->get_setup(connection_));
  // The display name picks the screen: ":0.1" gives 1, so one step is taken. A number past the
  // last screen runs rem down to 0 and is refused below.
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_->screen_next(&screens);
  if (screens.rem <= 0) {
    reason = "cannot open the editor window: the X display has no screen";
    return false;
  }
  screen_ = screens.data;
  return true;
}

void XConnection::intern_atoms() {
  struct Wanted {
    const char* name;
    xcb_atom_t* atom;
  };
  const Wanted wanted[] = {{"_XEMBED_INFO", &atoms_.xembed_info},
                           {"WM_PROTOCOLS", &atoms_.wm_protocols},
                           {"WM_DELETE_WINDOW", &atoms_.wm_delete_window},
                           {"_NET_WM_NAME", &atoms_.net_wm_name},
                           {"_NET_WM_PID", &atoms_.net_wm_pid},
                           {"UTF8_STRING", &atoms_.utf8_string}};
  // Ask for all of them before waiting, so interning costs one round trip.
  xcb_intern_atom_cookie_t cookies[std::size(wanted)];
  for (std::size_t i = 0; i < std::size(wanted); ++i) {
    cookies[i] = xcb_->intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(wanted[i].name)), wanted[i].name);
  }
  for (std::size_t i = 0; i < std::size(wanted); ++i) {
    // Without a reply the atom stays XCB_ATOM_NONE.
    if (xcb_intern_atom_reply_t* reply = xcb_->intern_atom_reply(connection_, cookies[i], nullptr)) {
      *wanted[i].atom = reply->atom;
      std::free(reply);
    }
  }
}

}  // namespace ambrisk
