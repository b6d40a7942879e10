#pragma once
// The host's own top-level window that a plug-in's editor is embedded in, on the host's own X
// connection. It takes part in the window manager's close protocol, so that its close button asks
// the host instead of cutting its connection. It follows what is drawn in it, embedded editor
// included, through the X server's damage reports. UI thread.
#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <string>

#include "tools/plugin-host/drawing_watch.h"

namespace plugin_host {

class HostWindow {
 public:
  // At (x, y) on the screen; null with `error` set when there is no display.
  static std::unique_ptr<HostWindow> open(int16_t x, uint32_t width, uint32_t height, std::string& error);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  uint32_t id() const { return window_; }
  void resize(uint32_t width, uint32_t height);
  // Takes the window's events, noting a request to close it and what was drawn in its tree; the
  // embedded editor handles its own. Waits up to `timeout` for the first when none has come.
  void drain_events(std::chrono::milliseconds timeout = {});
  // A close request (WM_DELETE_WINDOW) has arrived.
  bool close_requested() const { return close_requested_; }
  // False when the X server reports no damage (no DAMAGE extension): drawing() then never sees any.
  bool watches_drawing() const { return damage_notify_ != 0; }
  // What was drawn in the window's tree, as far as the events taken so far tell.
  DrawingWatch& drawing() { return drawing_; }
  // The window's pixels on screen, embedded editor included, as a PNG file written as write_output
  // writes one: on a failure, `error` says why and `path` is as it was.
  bool save_png(const std::string& path, std::string& error);

 private:
  HostWindow(xcb_connection_t* connection, uint32_t window, xcb_atom_t protocols, xcb_atom_t delete_window,
             uint8_t damage_notify)
      : connection_(connection),
        window_(window),
        protocols_(protocols),
        delete_window_(delete_window),
        damage_notify_(damage_notify) {}

  void take(const xcb_generic_event_t& event);

  xcb_connection_t* connection_;
  uint32_t window_;
  xcb_atom_t protocols_;
  xcb_atom_t delete_window_;
  uint8_t damage_notify_;  // the DamageNotify event's code; 0 without the DAMAGE extension
  bool close_requested_ = false;
  DrawingWatch drawing_;
};

}  // namespace plugin_host
