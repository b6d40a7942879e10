#pragma once
#include <xcb/xcb.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "ambrisk/shell/frame_extent.h"
#include "ambrisk/shell/x_connection.h"
#include "framework/editor/editor_placement.h"

namespace ambrisk {

// Where the editor window goes: into a host's parent window, or on its own as a top-level
// window (the standalone host and the demo).
struct WindowPlacement {
  uint32_t parent = 0;  // an X window id; 0 for a top-level window
  uint32_t width = 900;  // physical pixels
  uint32_t height = 580;
  // A top-level window's; a child is named and sized by its host.
  framework::TopLevelNames names;
  DeviceExtent minimum_size;  // physical pixels; the window manager offers no smaller size
};

// The editor's X window. A child carries the XEmbed info with its mapped flag (hosts that follow
// XEmbed hide a child without it) and follows its parent's size; the parent's configure events
// arrive on the same connection. A top-level window carries what desktops read of it: its names,
// its smallest size, and the process and machine it belongs to. Destroys the window when
// destroyed, unless the server already destroyed it with its parent.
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
  // A top-level window's smallest size, as the window manager is told it; a child ignores it.
  void set_minimum_size(DeviceExtent minimum);
  void set_cursor(xcb_cursor_t cursor);
  void take_keyboard_focus();
  void hand_keyboard_focus_back();

 private:
  void create(const WindowPlacement& placement);
  void announce_embedding();
  void name_top_level(const framework::TopLevelNames& names);
  void identify_client();
  void replace_text(xcb_atom_t property, xcb_atom_t type, std::string_view text);
  void replace_words(xcb_atom_t property, xcb_atom_t type, std::span<const uint32_t> words);
  void remember_focus_holder();

  const XConnection& x_;
  xcb_window_t id_ = XCB_WINDOW_NONE;
  xcb_window_t parent_ = XCB_WINDOW_NONE;
  bool top_level_ = false;
  bool destroyed_ = false;
  xcb_window_t previous_focus_ = XCB_INPUT_FOCUS_POINTER_ROOT;
};

}  // namespace ambrisk
