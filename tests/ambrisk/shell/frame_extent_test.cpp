// A window's frame and layout: never below the smallest layout, each side on its own.
#include "ambrisk/shell/frame_extent.h"

#include <gtest/gtest.h>

namespace ambrisk {
namespace {

TEST(FrameExtent, EachSideIsTheLargerOfTheWindowsAndTheSmallestLayouts) {
  struct Case {
    DeviceExtent window;
    float scale;
    DeviceExtent frame;
    toolkit::Size layout;
  };
  const toolkit::Size base{900, 580};
  for (const Case& c : {
           Case{{900, 580}, 1.0f, {900, 580}, {900, 580}},
           Case{{700, 450}, 1.0f, {900, 580}, {900, 580}},
           Case{{450, 290}, 1.0f, {900, 580}, {900, 580}},
           Case{{1000, 450}, 1.0f, {1000, 580}, {1000, 580}},
           Case{{1050, 675}, 1.5f, {1350, 870}, {900, 580}},
           Case{{1800, 1160}, 2.0f, {1800, 1160}, {900, 580}},
           Case{{2000, 1300}, 2.0f, {2000, 1300}, {1000, 650}},
           // The base at scale 1.33 is 1197 x 771 device pixels: laid out over those, as a window of
           // exactly that size would be.
           Case{{600, 400}, 1.33f, {1197, 771}, {1197 / 1.33f, 771 / 1.33f}},
       }) {
    SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height << " at " << c.scale);
    const DeviceExtent frame = frame_extent(c.window, base, c.scale);
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(layout_size(frame, c.scale), c.layout);
  }
  EXPECT_EQ(frame_extent({50, 40}, {}, 2.0f), (DeviceExtent{50, 40})) << "no smallest layout";
}

}  // namespace
}  // namespace ambrisk
