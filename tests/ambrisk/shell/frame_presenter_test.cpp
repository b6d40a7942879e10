// Frames reach the window's pixels both through shared memory and through plain requests.
#include "ambrisk/shell/frame_presenter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ambrisk/shell/x_window.h"
#include "tests/ambrisk/shell/x_test_display.h"
#include "tests/support/xvfb_fixture.h"

namespace ambrisk {
namespace {

// The pixel at (x, y) of the window as another connection reads it back.
uint32_t pixel_at(uint32_t window, int16_t x, int16_t y) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, ~0u), nullptr);
  uint32_t pixel = 0;
  if (reply != nullptr) std::memcpy(&pixel, xcb_get_image_data(reply), sizeof(pixel));
  std::free(reply);
  xcb_disconnect(connection);
  return pixel & 0xffffff;
}

class FramePresenterTest : public ::testing::TestWithParam<bool> {};

TEST_P(FramePresenterTest, PresentsTheFrameItWasGiven) {
  test_support::XvfbServer server;
  ASSERT_TRUE(server.running()) << server.failure();
  std::string reason;
  std::unique_ptr<XConnection> x = XConnection::open(reason);
  ASSERT_NE(x, nullptr) << reason;
  ASSERT_NE(x->shm(), nullptr) << "xcb-shm is installed here";
  WindowPlacement placement;
  placement.width = 300;
  placement.height = 200;
  XWindow window(*x, placement);
  const bool shared = GetParam();
  FramePresenter presenter(*x, shared ? x->shm() : nullptr, window.id());
  EXPECT_EQ(presenter.uses_shared_memory(), shared);
  ambrisk_test::TestDisplay display;
  ASSERT_TRUE(display.wait_viewable(window.id()));
  uint8_t* pixels = presenter.frame_memory(300, 200);
  for (uint32_t i = 0; i < 300 * 200; ++i) {
    const uint32_t colour = i % 300 < 150 ? 0x00ff2000 : 0x000030c0;
    std::memcpy(pixels + i * 4, &colour, 4);
  }
  presenter.present();
  EXPECT_EQ(pixel_at(window.id(), 10, 10), 0xff2000u);
  EXPECT_EQ(pixel_at(window.id(), 290, 190), 0x0030c0u);
}

INSTANTIATE_TEST_SUITE_P(SharedOrPlain, FramePresenterTest, ::testing::Values(true, false));

}  // namespace
}  // namespace ambrisk
