#pragma once
// The host's own top-level window that a plug-in's editor is embedded in, on the host's own X
// connection. It takes part in the window manager's close protocol, so that its close button asks
// the host instead of cutting its connection. UI thread.
#include <xcb/xcb.h>

#include <memory>
#include <string>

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
  // Drops the window's events, noting a request to close it; the embedded editor handles its own.
  void drain_events();
  // A close request (WM_DELETE_WINDOW) has arrived.
  bool close_requested() const { return close_requested_; }
  // The window's pixels on screen, embedded editor included, as a PNG file written as write_output
  // writes one: on a failure, `error` says why and `path` is as it was.
  bool save_png(const std::string& path, std::string& error);

 private:
  HostWindow(xcb_connection_t* connection, uint32_t window, xcb_atom_t protocols, xcb_atom_t delete_window)
      : connection_(connection), window_(window), protocols_(protocols), delete_window_(delete_window) {}

  xcb_connection_t* connection_;
  uint32_t window_;
  xcb_atom_t protocols_;
  xcb_atom_t delete_window_;
  bool close_requested_ = false;
};

}  // namespace plugin_host
