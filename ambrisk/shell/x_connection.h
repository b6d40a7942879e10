#pragma once
#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "framework/x11/keyboard_library.h"
#include "framework/x11/xcb_cursor_library.h"
#include "framework/x11/xcb_library.h"
#include "framework/x11/xcb_shm_library.h"

namespace ambrisk {

// The atoms one editor window speaks.
struct ShellAtoms {
  xcb_atom_t xembed_info = XCB_ATOM_NONE;
  xcb_atom_t wm_protocols = XCB_ATOM_NONE;
  xcb_atom_t wm_delete_window = XCB_ATOM_NONE;
  xcb_atom_t net_wm_name = XCB_ATOM_NONE;
  xcb_atom_t net_wm_pid = XCB_ATOM_NONE;
  xcb_atom_t utf8_string = XCB_ATOM_NONE;
};

// One editor window's own X connection with the libraries it calls through. xcb and the
// keyboard stack are required; without xcb-shm frames go by plain put-image, and without
// xcb-cursor the window shows the default cursor. Used by the window thread only.
class XConnection {
 public:
  // Null with `reason` set when a library is missing, DISPLAY is unset or the server refuses.
  static std::unique_ptr<XConnection> open(std::string& reason);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  const framework::XcbLibrary& xcb() const { return *xcb_; }
  const framework::XcbShmLibrary* shm() const { return shm_.get(); }
  const framework::XcbCursorLibrary* cursor() const { return cursor_.get(); }
  const framework::KeyboardLibrary& keyboard() const { return *keyboard_; }
  xcb_connection_t* connection() const { return connection_; }
  xcb_screen_t* screen() const { return screen_; }
  const ShellAtoms& atoms() const { return atoms_; }
  // False once the server closed the connection.
  bool healthy() const { return xcb_->connection_has_error(connection_) == 0; }

 private:
  XConnection() = default;
  bool connect(std::string& reason);
  void intern_atoms();

  // The libraries outlive the connection: destroyed after it.
  std::unique_ptr<framework::XcbLibrary> xcb_;
  std::unique_ptr<framework::XcbShmLibrary> shm_;
  std::unique_ptr<framework::XcbCursorLibrary> cursor_;
  std::unique_ptr<framework::KeyboardLibrary> keyboard_;
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  ShellAtoms atoms_;
};

}  // namespace ambrisk
