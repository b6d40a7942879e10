#pragma once
// The host's own top-level window that a plug-in's editor is embedded in, on the host's own X
// connection. UI thread.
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
  // Drops the window's events; the embedded editor handles its own.
  void drain_events();
  // The window's pixels on screen, embedded editor included, as a PNG file.
  bool save_png(const std::string& path, std::string& error);

 private:
  HostWindow(xcb_connection_t* connection, uint32_t window) : connection_(connection), window_(window) {}

  xcb_connection_t* connection_;
  uint32_t window_;
};

}  // namespace plugin_host
