/*
 * Checks the rounding that turns logical rectangles, border widths and corner radii into device
 * pixels, and the box blur of 8-bit alpha. The rectangle cases sit in a table and run through one
 * loop; the other tests call their function directly. The tests share no state.
 */
#include "toolkit/canvas/device_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/canvas/box_blur.h"

namespace toolkit {
namespace {

struct SnapCase {
  const char* name;
  Rect logical;
  float scale;
  DeviceRect device;
};

TEST(DevicePixels, EdgesRoundToWholeDevicePixels) {
  // Edges round separately: 10.3 and 30.7 give 10 and 31, 21 pixels, though 20.4 alone rounds to
  // 20. Thin boxes are kept from shrinking: 9.5 and 10.5 at 1.75 are 16.625 and 18.375, which
  // round to 17 and 18, yet the far edge expected is 19.
  const SnapCase cases[] = {
      {"whole pixels", {10, 20, 30, 40}, 1.0f, {10, 20, 40, 60}},
      {"scale 2 doubles", {5, 5, 10, 10}, 2.0f, {10, 10, 30, 30}},
      {"neighbours share an edge", {10.3f, 0, 20.4f, 5}, 1.0f, {10, 0, 31, 5}},
      {"hairline at 1.75 keeps two pixels", {9.5f, 0, 1, 4}, 1.75f, {17, 0, 19, 7}},
      {"hairline at 1.75 elsewhere", {10.0f, 0, 1, 4}, 1.75f, {18, 0, 20, 7}},
      {"thin line keeps one pixel", {3.2f, 0, 0.2f, 2}, 1.0f, {3, 0, 4, 2}},
      {"empty stays empty", {3, 3, 0, 2}, 1.0f, {3, 3, 3, 5}},
      {"huge is held in range", {-1e30f, 0, 1, 1}, 1.0f, {-10000000, 0, -9999999, 1}},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(snap_to_device(c.logical, c.scale), c.device);
  }
}

TEST(DevicePixels, BorderWidthsAndRadii) {
  EXPECT_EQ(snap_width_to_device(0.0f, 1.75f), 0);
  EXPECT_EQ(snap_width_to_device(0.2f, 1.0f), 1);
  EXPECT_EQ(snap_width_to_device(1.0f, 1.75f), 2);
  EXPECT_EQ(snap_width_to_device(-1.0f, 1.0f), 0);
  // Half the shorter side is 10, so 6 and 50, doubled to 12 and 100, both end at 10.
  const CornerRadii radii = device_radii({0, -3, 6, 50}, 2.0f, {0, 0, 40, 20});
  EXPECT_EQ(radii, (CornerRadii{0, 0, 10, 10})) << "scaled, then clamped to 0 .. half the shorter side";
}

TEST(BoxBlur, TwoPassesSpreadAPointIntoATentOfTwiceTheRadius) {
  const int width = 9;
  std::vector<std::uint8_t> pixels(width, 0);
  pixels[4] = 255;
  box_blur_alpha(pixels.data(), width, 1, width, 1);
  // Across, [1 1 1] twice is [1 2 3 2 1] / 9; down, the one row averages with zeros outside.
  EXPECT_EQ(pixels[1], 0);
  // Two passes of radius 1 reach two pixels from index 4, so 2 to 6 is the whole spread.
  EXPECT_GT(pixels[2], 0);
  EXPECT_GT(pixels[4], pixels[3]);
  EXPECT_EQ(pixels[3], pixels[5]);
  EXPECT_EQ(pixels[7], 0);

  std::vector<std::uint8_t> untouched(width, 0);
  untouched[4] = 255;
  box_blur_alpha(untouched.data(), width, 1, width, 0);
  EXPECT_EQ(untouched[4], 255) << "radius 0 leaves the image alone";
}

}  // namespace
}  // namespace toolkit
