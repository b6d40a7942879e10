#pragma once
#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "framework/x11/xcb_library.h"

namespace framework {

// The atoms the clipboard speaks; interned once per connection.
struct ClipboardAtoms {
  xcb_atom_t clipboard = XCB_ATOM_NONE;
  xcb_atom_t targets = XCB_ATOM_NONE;
  xcb_atom_t timestamp = XCB_ATOM_NONE;
  xcb_atom_t utf8_string = XCB_ATOM_NONE;
  xcb_atom_t incr = XCB_ATOM_NONE;
  // Our own properties: where another owner puts the text we read, and the zero-length write
  // that makes the server tell us its current time.
  xcb_atom_t transfer = XCB_ATOM_NONE;
  xcb_atom_t time_probe = XCB_ATOM_NONE;
};

// One X connection with the single, never-mapped window that owns and requests the selection.
// Used only by the clipboard service's thread once opened; disconnects when destroyed.
class XSession {
 public:
  // Null with `reason` set when there is no display to reach or the set-up fails.
  static std::unique_ptr<XSession> open(std::unique_ptr<XcbLibrary> xcb, std::string& reason);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  const XcbLibrary& xcb() const { return *xcb_; }
  xcb_connection_t* connection() const { return connection_; }
  xcb_window_t window() const { return window_; }
  const ClipboardAtoms& atoms() const { return atoms_; }

 private:
  XSession(std::unique_ptr<XcbLibrary> xcb, xcb_connection_t* connection);
  bool create_window(int screen_number, std::string& reason);
  bool intern_atoms(std::string& reason);

  std::unique_ptr<XcbLibrary> xcb_;  // outlives the connection: destroyed after it
  xcb_connection_t* connection_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  ClipboardAtoms atoms_;
};

}  // namespace framework
