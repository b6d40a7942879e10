#pragma once
#include <xcb/xcb.h>

#include <cstdint>
#include <string>

#include "ambrisk/shell/x_connection.h"

namespace ambrisk {

// Where the editor window goes: into a host's parent window, or on its own as a top-level
// window (the standalone host and the demo).
struct WindowPlacement {
  uint32_t parent = 0;  // an X window id; 0 for a top-level window
  uint32_t width = 900;  // physical pixels
  uint32_t height = 580;
  std::string title = "Vornikel";
};

// The editor's X window. A child carries the XEmbed info with its mapped flag (hosts that follow
// XEmbed hide a child without it) and follows its parent's size; the parent's configure events
// arrive on the same connection. Destroys the window when destroyed, unless the server already
// destroyed it with its parent.
class XWindow {
 public:
  XWindow(const XConnection& x, const WindowPlacement& placement);
  ~XWindow();
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;

  xcb_window_t id() const { return id_; }
  xcb_window_t parent() const { return parent_; }
  bool top_level() const { return top_level_; }
  // The window no longer exists (its parent was destroyed): nothing may be sent to it.
  void mark_destroyed() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }

  void resize(uint32_t width, uint32_t height);
  void set_cursor(xcb_cursor_t cursor);
  void take_keyboard_focus();
  void hand_keyboard_focus_back();

 private:
  void create(const WindowPlacement& placement);
  void announce_embedding();
  void name_top_level(const std::string& title);
  void remember_focus_holder();

  const XConnection& x_;
  xcb_window_t id_ = XCB_WINDOW_NONE;
  xcb_window_t parent_ = XCB_WINDOW_NONE;
  bool top_level_ = false;
  bool destroyed_ = false;
  xcb_window_t previous_focus_ = XCB_INPUT_FOCUS_POINTER_ROOT;
};

}  // namespace ambrisk
