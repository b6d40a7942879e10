/*
 * Pins the palette to its 8-bit channel values and checks the translucent variants against their
 * base colours. The first test walks a table of names, colours and integers; the second rebuilds
 * each variant from the base channels plus its alpha, so a base colour and its variant cannot
 * drift apart unnoticed.
 */
#include "ambrisk/widgets/looks/palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ambrisk {
namespace {

// The integers are on the 0 to 255 scale, while Color keeps its channels from 0 to 1.
struct Named {
  std::string name;
  Color color;
  int r, g, b;
};

TEST(Palette, HoldsTheTwentyOneColoursOpaque) {
  const std::vector<Named> palette = {
      {"TEXT", TEXT, 233, 235, 238},
      {"TEXT_MUTED", TEXT_MUTED, 154, 160, 168},
      {"TEXT_DIM", TEXT_DIM, 126, 132, 140},
      {"TEXT_FAINT", TEXT_FAINT, 90, 96, 104},
      {"ACCENT", ACCENT, 255, 138, 61},
      {"ACCENT_BLUE", ACCENT_BLUE, 106, 157, 234},
      {"ACCENT_CYAN", ACCENT_CYAN, 34, 201, 220},
      {"ACCENT_PINK", ACCENT_PINK, 203, 99, 182},
      {"ACCENT_GREEN", ACCENT_GREEN, 94, 206, 109},
      {"ACCENT_TEAL", ACCENT_TEAL, 77, 187, 187},
      {"SURFACE_RAISED", SURFACE_RAISED, 36, 40, 45},
      {"SURFACE_CARD", SURFACE_CARD, 28, 31, 35},
      {"SURFACE_WELL", SURFACE_WELL, 14, 15, 17},
      {"SURFACE_DEEPEST", SURFACE_DEEPEST, 10, 11, 13},
      {"SURFACE_MENU", SURFACE_MENU, 21, 23, 26},
      {"SURFACE_SECTION", SURFACE_SECTION, 17, 19, 22},
      {"CONTROL_LOW", CONTROL_LOW, 27, 30, 34},
      {"CONTROL_HIGH", CONTROL_HIGH, 38, 42, 48},
      {"TRACK", TRACK, 58, 63, 70},
      {"SHADOW", SHADOW, 5, 5, 6},
      {"HIGHLIGHT", HIGHLIGHT, 255, 255, 255},
  };
  for (const Named& entry : palette) {
    SCOPED_TRACE(entry.name);
    // Scaling back by 255 can be off by a rounding step, hence the approximate comparison; alpha
    // is exactly 1 and is compared exactly.
    EXPECT_FLOAT_EQ(entry.color.r * 255.0f, static_cast<float>(entry.r));
    EXPECT_FLOAT_EQ(entry.color.g * 255.0f, static_cast<float>(entry.g));
    EXPECT_FLOAT_EQ(entry.color.b * 255.0f, static_cast<float>(entry.b));
    EXPECT_EQ(entry.color.a, 1.0f);
  }
}

// The digits after A are the decimals of the alpha: A14 is 0.14 and A035 is 0.035.
TEST(Palette, AlphaVariantsKeepTheirColour) {
  EXPECT_EQ(ACCENT_A14, (Color{ACCENT.r, ACCENT.g, ACCENT.b, 0.14f}));
  EXPECT_EQ(ACCENT_BLUE_A65, (Color{ACCENT_BLUE.r, ACCENT_BLUE.g, ACCENT_BLUE.b, 0.65f}));
  EXPECT_EQ(HIGHLIGHT_A035, (Color{1.0f, 1.0f, 1.0f, 0.035f}));
  EXPECT_EQ(BLACK_A45, (Color{0.0f, 0.0f, 0.0f, 0.45f}));
  EXPECT_EQ(RAISED_SHADOW, (toolkit::Shadow{BLACK_A45, 0.0f, 1.0f, 2.0f}));
}

}  // namespace
}  // namespace ambrisk
