// vornikel-standalone's window as desktops read it, under Xvfb: the names task bars group it by,
// the smallest size a window manager may offer, and the process and machine it belongs to.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/host/standalone_run.h"
#include "tests/support/x_properties.h"
#include "tests/support/xvfb_fixture.h"

namespace {

using namespace std::string_literals;
using test_support::property_bytes;
using test_support::property_words;
using test_support::Standalone;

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
  // The test's own connection, as a desktop's.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> desktop(xcb_connect(nullptr, nullptr),
                                                                             xcb_disconnect);
  xcb_connection_t* const x = desktop.get();
  EXPECT_EQ(property_bytes(x, *window, "WM_NAME"), "Vornikel");
  EXPECT_EQ(property_bytes(x, *window, "WM_CLASS"), "vornikel-standalone\0Vornikel\0"s)
      << "the instance, then the class";
  // WM_NORMAL_HINTS: flags first, the minimum width and height at words 5 and 6.
  const std::vector<uint32_t> hints = property_words(x, *window, "WM_NORMAL_HINTS");
  ASSERT_EQ(hints.size(), 18u);
  constexpr uint32_t minimum_size_given = 1u << 4;
  EXPECT_NE(hints[0] & minimum_size_given, 0u);
  EXPECT_EQ(hints[5], 900u) << "the editor's base size at scale 1";
  EXPECT_EQ(hints[6], 580u);
  const auto pid = static_cast<uint32_t>(standalone.pid());
  EXPECT_EQ(property_words(x, *window, "_NET_WM_PID"), std::vector<uint32_t>{pid});
  EXPECT_EQ(property_bytes(x, *window, "WM_CLIENT_MACHINE"), host_name());
  standalone.send_signal(SIGTERM);
  EXPECT_EQ(standalone.exit_status(), 0) << standalone.lines();
}

}  // namespace
