// vornikel-standalone's window as desktops read it, under Xvfb: the names task bars group it by,
// the smallest size a window manager may offer, and the process and machine it belongs to.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/host/standalone_run.h"
#include "tests/support/xvfb_fixture.h"

namespace {

using namespace std::string_literals;
using test_support::Standalone;

// The bytes of a window's property, read on a connection of the test's own; empty when it has none.
std::string property_bytes(uint32_t window, const char* name) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  std::string bytes;
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (atom != nullptr) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (reply != nullptr) {
      bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
  }
  std::free(atom);
  xcb_disconnect(connection);
  return bytes;
}

// A property of 32-bit values, as the server hands them over: in the machine's byte order.
std::vector<uint32_t> words(const std::string& bytes) {
  std::vector<uint32_t> values(bytes.size() / sizeof(uint32_t));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(uint32_t));
  return values;
}

std::string host_name() {
  char name[HOST_NAME_MAX + 1] = {};
  gethostname(name, sizeof(name) - 1);
  return name;
}

class StandaloneWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << server_.failure();
  }

  test_support::XvfbServer server_{"1280x1024x24"};
};

TEST_F(StandaloneWindow, CarriesItsNamesItsSmallestSizeAndItsProcess) {
  Standalone standalone({"--dummy"});
  ASSERT_TRUE(standalone.wait_for("running")) << standalone.lines();
  const std::optional<uint32_t> window = standalone.focused_window();
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(property_bytes(*window, "WM_NAME"), "Vornikel");
  EXPECT_EQ(property_bytes(*window, "WM_CLASS"), "vornikel-standalone\0Vornikel\0"s) << "the instance, then the class";
  // WM_NORMAL_HINTS: flags first, the minimum width and height at words 5 and 6.
  const std::vector<uint32_t> hints = words(property_bytes(*window, "WM_NORMAL_HINTS"));
  ASSERT_EQ(hints.size(), 18u);
  constexpr uint32_t minimum_size_given = 1u << 4;
  EXPECT_NE(hints[0] & minimum_size_given, 0u);
  EXPECT_EQ(hints[5], 900u) << "the editor's base size at scale 1";
  EXPECT_EQ(hints[6], 580u);
  const auto pid = static_cast<uint32_t>(standalone.pid());
  EXPECT_EQ(words(property_bytes(*window, "_NET_WM_PID")), std::vector<uint32_t>{pid});
  EXPECT_EQ(property_bytes(*window, "WM_CLIENT_MACHINE"), host_name());
  standalone.send_signal(SIGTERM);
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
}

}  // namespace
