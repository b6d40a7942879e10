/*
 * Pins down the arithmetic that the pad's drawing and dragging rest on: the area inside the
 * margin, the mapping between values and pixels in both directions, the fine step and the
 * tooltip's place. The functions take plain rectangles and points, so the cases need no widget or
 * driver. Values run from 0 to 1 with y pointing up, against the screen's y.
 */
#include "ambrisk/widgets/xy_pad/xy_pad_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

constexpr Rect kBounds{10.0f, 20.0f, 240.0f, 240.0f};
constexpr Rect kPad{26.0f, 36.0f, 208.0f, 208.0f};

TEST(XyPadArea, SixteenPixelMarginAtLeastOnePixelLeft) {
  EXPECT_EQ(xy_pad_area(kBounds), kPad);
  // 20 - 2 * 16 would be -12, so the width is held at 1, which keeps the later division by it
  // defined. The height keeps its true 40 - 32 = 8.
  EXPECT_EQ(xy_pad_area({0.0f, 0.0f, 20.0f, 40.0f}), (Rect{16.0f, 16.0f, 1.0f, 8.0f}));
}

TEST(XyPadPoint, XAcrossAndYUp) {
  EXPECT_EQ(xy_pad_point(kPad, {0.0f, 0.0f}), (Point{26.0f, 244.0f}));
  EXPECT_EQ(xy_pad_point(kPad, {1.0f, 1.0f}), (Point{234.0f, 36.0f}));
  // x is 26 + 208 * 0.25 = 78 and y is 36 + 208 * (1 - 0.75) = 88. The first case of the next test
  // maps this point back.
  EXPECT_EQ(xy_pad_point(kPad, {0.25f, 0.75f}), (Point{78.0f, 88.0f}));
}

TEST(XyValuesAt, TheMarginAndBeyondGiveTheNearestEdge) {
  struct Case {
    Point cursor;
    XyValues expected;
  };
  // Each axis is limited by itself: far to the left at y = 130, x holds at 0 while y is still read
  // as 1 - 94 / 208 = 0.548.
  const Case cases[] = {{{78.0f, 88.0f}, {0.25f, 0.75f}}, {{12.0f, 25.0f}, {0.0f, 1.0f}},
                        {{248.0f, 258.0f}, {1.0f, 0.0f}}, {{-500.0f, 130.0f}, {0.0f, 0.5480769f}},
                        {{130.0f, 900.0f}, {0.5f, 0.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cursor.x << ", " << c.cursor.y);
    const XyValues v = xy_values_at(kPad, c.cursor);
    EXPECT_FLOAT_EQ(v.x, c.expected.x);
    EXPECT_FLOAT_EQ(v.y, c.expected.y);
  }
}

TEST(XyFineValues, ATenthOfTheTravelUpRaisesAndTheEdgesHold) {
  // 20.8 px is a tenth of the 208 px pad, and a tenth of that is 0.01. The cursor moves up, to a
  // smaller y, and the value rises.
  const XyValues v = xy_fine_values(kPad, {0.5f, 0.5f}, {100.0f, 100.0f}, {120.8f, 79.2f});
  EXPECT_FLOAT_EQ(v.x, 0.51f);
  EXPECT_FLOAT_EQ(v.y, 0.51f);
  const XyValues edge = xy_fine_values(kPad, {0.99f, 0.01f}, {0.0f, 0.0f}, {500.0f, 500.0f});
  EXPECT_FLOAT_EQ(edge.x, 1.0f);
  EXPECT_FLOAT_EQ(edge.y, 0.0f);
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN in the start value or in the cursor gives 0 on its axis. The start value of 0.3 is not
  // kept.
  EXPECT_EQ(xy_fine_values(kPad, {nan, 0.3f}, {0.0f, 0.0f}, {0.0f, nan}), (XyValues{0.0f, 0.0f}));
}

TEST(XyTooltipBox, RightAndAboveUnlessThatPassesTheRightEdgeOrTheTop) {
  // Ten characters: 10 × 6.6 + 16 = 82 wide, always 42 high.
  struct Case {
    const char* name;
    Point puck;
    Point expected;
  };
  // The box goes 18 px right of the puck and 12 px above it, and keeps 4 px from the widget's
  // edges. A puck at x = 146 ends it at 146 + 18 + 82 = 246, exactly 250 - 4, and one pixel more
  // flips it to 147 - 18 - 82 = 47. Above, 78 - 12 - 42 = 24 just fits, while 77 puts the box at
  // 77 + 16 = 93.
  const Case cases[] = {
      {"room on both sides", {100.0f, 150.0f}, {118.0f, 96.0f}},
      {"just fits on the right", {146.0f, 150.0f}, {164.0f, 96.0f}},
      {"flips left near the right edge", {147.0f, 150.0f}, {47.0f, 96.0f}},
      {"flipped, held inside the left edge", {60.0f, 150.0f}, {14.0f, 96.0f}},  // a narrow widget
      {"flips below near the top", {100.0f, 77.0f}, {118.0f, 93.0f}},
      {"just fits above", {100.0f, 78.0f}, {118.0f, 24.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The puck's x of 60 selects the narrow widget, so another case with that x would get it as
    // well. The flipped box would start at 60 - 18 - 82 = -40 and is held at 10 + 4 = 14.
    const Rect bounds = c.puck.x == 60.0f ? Rect{10.0f, 20.0f, 120.0f, 240.0f} : kBounds;
    const Rect box = xy_tooltip_box(bounds, c.puck, 10);
    EXPECT_FLOAT_EQ(box.x, c.expected.x);
    EXPECT_FLOAT_EQ(box.y, c.expected.y);
    EXPECT_FLOAT_EQ(box.width, 82.0f);
    EXPECT_FLOAT_EQ(box.height, 42.0f);
  }
}

}  // namespace
}  // namespace ambrisk
