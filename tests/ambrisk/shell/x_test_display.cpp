/*
 * Gives the shell tests their own client connection to the X server, to act as a host and to read
 * back what the server holds. The constructor leaves the connection null when it fails, and the
 * other methods use it unchecked, so connected() has to be asked first. Methods that change
 * something queue a request and flush it without waiting for the result; those that read wait for
 * a reply, which they free themselves.
 */
#include "tests/ambrisk/shell/x_test_display.h"

#include <cstdlib>
#include <cstring>

#include "tests/support/child_process.h"
#include "tests/support/x_properties.h"

namespace ambrisk_test {

TestDisplay::TestDisplay() {
  // With a null name xcb takes the display from the DISPLAY environment variable, so the server
  // must be up and named there before this object is built.
  connection_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection_) != 0) {
    // xcb_connect returns an object even on failure, and that object still has to be released.
    // Setting the pointer to null afterwards keeps the destructor from releasing it twice.
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return;
  }
  screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
}

TestDisplay::~TestDisplay() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

uint32_t TestDisplay::create_parent(int16_t x, int16_t y, uint16_t width, uint16_t height) {
  // The id is made on the client side, so it is returned before the server has necessarily created
  // or mapped the window.
  const xcb_window_t window = xcb_generate_id(connection_);
  const uint32_t values[] = {screen_->white_pixel};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, screen_->root, x, y, width, height, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection_, window);
  // xcb buffers requests; without the flush the window could stay unsent while the test waits for
  // it.
  xcb_flush(connection_);
  return window;
}

void TestDisplay::destroy(uint32_t window) {
  xcb_destroy_window(connection_, window);
  xcb_flush(connection_);
}

void TestDisplay::resize(uint32_t window, uint32_t width, uint32_t height) {
  const uint32_t size[] = {width, height};
  xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  xcb_flush(connection_);
}

void TestDisplay::set_mapped(uint32_t window, bool mapped) {
  if (mapped) {
    xcb_map_window(connection_, window);
  } else {
    xcb_unmap_window(connection_, window);
  }
  xcb_flush(connection_);
}

std::pair<uint32_t, uint32_t> TestDisplay::size_of(uint32_t window) {
  xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
  // A failed request, for example for a window already destroyed, reads as 0 by 0.
  if (reply == nullptr) return {0, 0};
  const std::pair<uint32_t, uint32_t> size{reply->width, reply->height};
  std::free(reply);
  return size;
}

uint32_t TestDisplay::pixel(uint32_t window, int16_t x, int16_t y) {
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      connection_, xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u), nullptr);
  uint32_t value = 0;
  // Copies four bytes, so it counts on a server format of 32 bits per pixel. The mask below drops
  // the top byte: 0xff203040 becomes 0x203040. A failed read gives 0, the same as a black pixel.
  if (reply != nullptr) std::memcpy(&value, xcb_get_image_data(reply), sizeof(value));
  std::free(reply);
  return value & 0xffffff;
}

uint32_t TestDisplay::focused_window() {
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
  if (reply == nullptr) return 0;
  const uint32_t focus = reply->focus;
  std::free(reply);
  return focus;
}

std::vector<uint32_t> TestDisplay::property(uint32_t window, const std::string& name) {
  return test_support::property_words(connection_, window, name);
}

std::string TestDisplay::property_bytes(uint32_t window, const std::string& name) {
  return test_support::property_bytes(connection_, window, name);
}

void TestDisplay::send_grab_leave(uint32_t window) {
  xcb_leave_notify_event_t leave{};
  leave.response_type = XCB_LEAVE_NOTIFY;
  leave.detail = XCB_NOTIFY_DETAIL_ANCESTOR;
  leave.root = screen_->root;
  leave.event = window;
  leave.mode = XCB_NOTIFY_MODE_GRAB;
  leave.event_x = 40;
  leave.event_y = 40;
  // xcb_send_event reads exactly 32 bytes, whatever the event type, so the event goes out from a
  // zeroed buffer of that size.
  char event[32] = {};
  std::memcpy(event, &leave, sizeof(leave));
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_LEAVE_WINDOW, event);
  xcb_flush(connection_);
}

bool TestDisplay::wait_viewable(uint32_t window, std::chrono::milliseconds limit) {
  return eventually(
      [&] {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        // Viewable is stricter than mapped: each ancestor must be mapped too. A null reply counts
        // as not yet viewable, and freeing null does nothing.
        const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return viewable;
      },
      limit);
}

bool xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  test_support::ChildProcess process(argv);
  if (!process.started()) return false;
  std::string output;
  // The output is read to its end and then dropped; a run that exceeds the 20 seconds counts as
  // failed, before the exit code is looked at.
  if (!process.read_all(output, std::chrono::seconds(20))) return false;
  return process.wait_for_exit() == 0;
}

// The start point itself is not visited, and the last step lands exactly on the target because
// multiplication comes before the integer division. From (50, 100) to (315, 235) in 8 steps, the
// first move goes to (83, 116) and the last to (315, 235). Zero steps give an empty list.
std::vector<std::string> moves(int from_x, int from_y, int to_x, int to_y, int steps) {
  std::vector<std::string> arguments;
  for (int step = 1; step <= steps; ++step) {
    arguments.insert(arguments.end(), {"mousemove", std::to_string(from_x + (to_x - from_x) * step / steps),
                                       std::to_string(from_y + (to_y - from_y) * step / steps)});
  }
  return arguments;
}

}  // namespace ambrisk_test
