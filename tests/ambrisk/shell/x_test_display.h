#pragma once
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/eventually.h"

namespace ambrisk_test {

// The test's own connection to the test server: host-like parent windows, the keyboard focus,
// window sizes. Main thread of the test only.
class TestDisplay {
 public:
  TestDisplay();
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  bool connected() const { return connection_ != nullptr; }
  // A mapped top-level window, as a host's editor frame.
  uint32_t create_parent(int16_t x, int16_t y, uint16_t width, uint16_t height);
  void destroy(uint32_t window);
  void resize(uint32_t window, uint32_t width, uint32_t height);
  // Maps or unmaps the window, as a host shows and hides an embedded one.
  void set_mapped(uint32_t window, bool mapped);
  // The window's size now, from the server.
  std::pair<uint32_t, uint32_t> size_of(uint32_t window);
  // The window's pixel at (x, y) as 0xRRGGBB, read back from the server.
  uint32_t pixel(uint32_t window, int16_t x, int16_t y);
  uint32_t focused_window();
  // The 32-bit values of a window's property, empty when it has none.
  std::vector<uint32_t> property(uint32_t window, const std::string& name);
  // The bytes of a window's property of any format, empty when it has none.
  std::string property_bytes(uint32_t window, const std::string& name);
  // Tells the window that the pointer left it for another client's grab, as the server does when a
  // host takes the pointer away.
  void send_grab_leave(uint32_t window);
  // Waits (bounded) until the window is viewable.
  bool wait_viewable(uint32_t window, std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
};

// Runs xdotool with the arguments on the test display; true when it exited with 0.
bool xdotool(const std::vector<std::string>& arguments);
// xdotool arguments that move the pointer from one point to another in `steps` moves, so crossing
// events fire on the way.
std::vector<std::string> moves(int from_x, int from_y, int to_x, int to_y, int steps);

using test_support::eventually;

}  // namespace ambrisk_test
