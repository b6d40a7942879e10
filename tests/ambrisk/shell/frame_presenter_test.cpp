// Frames reach the window's pixels both through shared memory and through plain requests, whole or
// only the rectangles that changed, from memory that keeps its pixels.
#include "ambrisk/shell/frame_presenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "ambrisk/shell/x_window.h"
#include "tests/ambrisk/shell/x_test_display.h"
#include "tests/support/xvfb_fixture.h"

namespace ambrisk {
namespace {

void fill(uint8_t* pixels, uint32_t count, uint32_t colour) {
  for (uint32_t i = 0; i < count; ++i) std::memcpy(pixels + i * 4, &colour, 4);
}

// Rows of `width` pixels: `left` in the columns before `split`, `right` from there on.
void fill_split(uint8_t* pixels, uint32_t width, uint32_t height, uint32_t split, uint32_t left, uint32_t right) {
  for (uint32_t i = 0; i < width * height; ++i) std::memcpy(pixels + i * 4, i % width < split ? &left : &right, 4);
}

class FramePresenterTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running()) << server_.failure();
    std::string reason;
    x_ = XConnection::open(reason);
    ASSERT_NE(x_, nullptr) << reason;
    ASSERT_NE(x_->shm(), nullptr) << "xcb-shm is installed here";
    WindowPlacement placement;
    placement.width = 300;
    placement.height = 200;
    window_ = std::make_unique<XWindow>(*x_, placement);
    presenter_ = std::make_unique<FramePresenter>(*x_, GetParam() ? x_->shm() : nullptr, window_->id());
    display_ = std::make_unique<ambrisk_test::TestDisplay>();
    ASSERT_TRUE(display_->wait_viewable(window_->id()));
  }

  test_support::XvfbServer server_;
  std::unique_ptr<XConnection> x_;
  std::unique_ptr<XWindow> window_;
  std::unique_ptr<FramePresenter> presenter_;
  std::unique_ptr<ambrisk_test::TestDisplay> display_;
};

TEST_P(FramePresenterTest, PresentsTheFrameItWasGiven) {
  EXPECT_EQ(presenter_->uses_shared_memory(), GetParam());
  fill_split(presenter_->frame_memory(300, 200).pixels, 300, 200, 150, 0x00ff2000, 0x000030c0);
  presenter_->present_all();
  // Plain puts are only sent, and the reads come from another connection (see below).
  EXPECT_TRUE(ambrisk_test::eventually([&] { return display_->pixel(window_->id(), 290, 190) == 0x0030c0u; }));
  EXPECT_EQ(display_->pixel(window_->id(), 10, 10), 0xff2000u);
}

TEST_P(FramePresenterTest, PresentsOnlyTheRectanglesAskedFor) {
  uint8_t* pixels = presenter_->frame_memory(300, 200).pixels;
  fill(pixels, 300 * 200, 0x00102030);
  presenter_->present_all();
  // Drawn again once the server has read the first frame.
  pixels = presenter_->frame_memory(300, 200).pixels;
  presenter_->wait_until_read();
  fill(pixels, 300 * 200, 0x00f0e0d0);
  // A narrow rectangle (its rows packed for a plain request), a full-width strip, and one cut by the frame.
  const toolkit::DeviceRect rects[] = {{20, 30, 50, 60}, {0, 150, 300, 160}, {280, 0, 400, 10}};
  presenter_->present(rects);
  // Plain requests are only sent: the server serves another connection's reads when it will, and
  // this one's requests in order, so once the last rectangle shows, all of them do.
  EXPECT_TRUE(ambrisk_test::eventually([&] { return display_->pixel(window_->id(), 299, 9) == 0xf0e0d0u; }));
  EXPECT_EQ(display_->pixel(window_->id(), 20, 30), 0xf0e0d0u);
  EXPECT_EQ(display_->pixel(window_->id(), 49, 59), 0xf0e0d0u);
  EXPECT_EQ(display_->pixel(window_->id(), 50, 59), 0x102030u);
  EXPECT_EQ(display_->pixel(window_->id(), 49, 60), 0x102030u);
  EXPECT_EQ(display_->pixel(window_->id(), 19, 45), 0x102030u);
  EXPECT_EQ(display_->pixel(window_->id(), 150, 155), 0xf0e0d0u);
  EXPECT_EQ(display_->pixel(window_->id(), 150, 149), 0x102030u);
  EXPECT_EQ(display_->pixel(window_->id(), 279, 9), 0x102030u);
  EXPECT_EQ(display_->pixel(window_->id(), 150, 100), 0x102030u);
}

// A frame larger than the window (a window below the smallest layout) shows its top-left part. The
// presenter is told a window smaller than the X window, so that its own cut, not the server's, is seen.
TEST_P(FramePresenterTest, AFrameLargerThanTheWindowShowsItsTopLeftPart) {
  fill(presenter_->frame_memory(300, 200).pixels, 300 * 200, 0x00405060);
  presenter_->present_all();
  presenter_->set_window_size(200, 150);
  uint8_t* pixels = presenter_->frame_memory(400, 250).pixels;
  presenter_->wait_until_read();
  fill_split(pixels, 400, 250, 199, 0x00102030, 0x00f0e0d0);
  presenter_->present_all();
  presenter_->wait_until_read();
  // Plain puts are not waited for: a round trip after them, and the server has served them before
  // the other connection's reads that follow.
  std::free(x_->xcb().get_input_focus_reply(x_->connection(), x_->xcb().get_input_focus(x_->connection()), nullptr));
  EXPECT_EQ(display_->pixel(window_->id(), 199, 149), 0xf0e0d0u);
  EXPECT_EQ(display_->pixel(window_->id(), 198, 149), 0x102030u) << "rows read at the frame's width";
  EXPECT_EQ(display_->pixel(window_->id(), 0, 0), 0x102030u);
  EXPECT_EQ(display_->pixel(window_->id(), 200, 0), 0x405060u) << "past the window's width";
  EXPECT_EQ(display_->pixel(window_->id(), 0, 150), 0x405060u) << "past the window's height";
  EXPECT_EQ(display_->pixel(window_->id(), 299, 199), 0x405060u);
}

TEST_P(FramePresenterTest, TheMemoryKeepsItsPixelsUntilItsSizeChanges) {
  FrameMemory memory = presenter_->frame_memory(300, 200);
  EXPECT_FALSE(memory.kept) << "a first frame";
  fill(memory.pixels, 300 * 200, 0x00abcdef);
  memory = presenter_->frame_memory(300, 200);
  EXPECT_TRUE(memory.kept);
  EXPECT_EQ(std::memcmp(memory.pixels + 4 * (300 * 200 - 1), "\xef\xcd\xab\x00", 4), 0);
  EXPECT_FALSE(presenter_->frame_memory(200, 300).kept) << "the same bytes in other rows";
  EXPECT_TRUE(presenter_->frame_memory(200, 300).kept);
  EXPECT_FALSE(presenter_->frame_memory(400, 300).kept) << "grown";
}

INSTANTIATE_TEST_SUITE_P(SharedOrPlain, FramePresenterTest, ::testing::Values(true, false));

}  // namespace
}  // namespace ambrisk
