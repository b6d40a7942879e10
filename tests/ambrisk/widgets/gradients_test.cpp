/*
 * Checks that the gradient builders set the right angle in radians, π for downwards and π/2 for
 * rightwards, and how they treat stop offsets.
 */
#include "ambrisk/widgets/looks/gradients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {
namespace {

TEST(Gradients, RunTopToBottomOrLeftToRight) {
  EXPECT_EQ(vertical_gradient({}).angle, std::numbers::pi_v<float>);
  EXPECT_EQ(horizontal_gradient({}).angle, std::numbers::pi_v<float> / 2.0f);
}

TEST(Gradients, ClampOffsetsAndKeepTheListOrder) {
  const toolkit::GradientFill fill =
      vertical_gradient({{-0.2f, TEXT}, {0.4f, ACCENT}, {1.5f, TRACK}, {std::nanf(""), SHADOW}});
  ASSERT_EQ(fill.stop_count, 4u);
  EXPECT_EQ(fill.stops[0], (toolkit::ColorStop{0.0f, TEXT}));
  EXPECT_EQ(fill.stops[1], (toolkit::ColorStop{0.4f, ACCENT}));
  EXPECT_EQ(fill.stops[2], (toolkit::ColorStop{1.0f, TRACK}));
  EXPECT_EQ(fill.stops[3], (toolkit::ColorStop{0.0f, SHADOW}));
  // Stops are not sorted: the one clamped to 1 stays ahead of the one clamped to 0.
  const toolkit::GradientFill across = horizontal_gradient({{1.5f, TEXT}, {-0.2f, ACCENT}});
  EXPECT_EQ(across.stops[0].offset, 1.0f);
  EXPECT_EQ(across.stops[1].offset, 0.0f);
}

}  // namespace
}  // namespace ambrisk
