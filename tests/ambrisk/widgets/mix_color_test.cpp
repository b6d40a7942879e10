/*
 * Checks the colour mix at its clamped ends, halfway on all four channels, and with the amounts
 * used for lightening and darkening.
 */
#include "ambrisk/widgets/looks/mix_color.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {
namespace {

constexpr Color a{0.1f, 0.2f, 0.3f, 1.0f};
constexpr Color b{0.9f, 0.6f, 0.5f, 0.0f};

// The ends are compared exactly, so rounding in the mix must not leak into them. NaN counts as
// amount 0 and gives the first colour.
TEST(MixColor, ClampsTheAmountSoTheEndsComeBackExactly) {
  EXPECT_EQ(mix_color(a, b, 1.5f), b);
  EXPECT_EQ(mix_color(a, b, -0.2f), a);
  EXPECT_EQ(mix_color(a, b, 1.0f), b);
  EXPECT_EQ(mix_color(a, b, 0.0f), a);
  EXPECT_EQ(mix_color(a, b, std::nanf("")), a);
}

TEST(MixColor, MixesAlphaLikeTheColourChannels) {
  const Color half = mix_color(a, b, 0.5f);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.g, 0.4f);
  EXPECT_FLOAT_EQ(half.b, 0.4f);
  EXPECT_FLOAT_EQ(half.a, 0.5f);  // an opaque colour mixed toward a transparent one turns translucent
}

TEST(MixColor, HoverLightensTowardWhiteAndShadesDarkenTowardBlack) {
  const Color lighter = mix_color(CONTROL_HIGH, HIGHLIGHT, 0.08f);
  EXPECT_FLOAT_EQ(lighter.r, CONTROL_HIGH.r + (1.0f - CONTROL_HIGH.r) * 0.08f);
  // Black adds nothing to the channels, so 0.55 towards it leaves 0.45 of each.
  const Color darker = mix_color(SURFACE_WELL, BLACK, 0.55f);
  EXPECT_FLOAT_EQ(darker.g, SURFACE_WELL.g * 0.45f);
  EXPECT_FLOAT_EQ(darker.a, 1.0f);
}

}  // namespace
}  // namespace ambrisk
