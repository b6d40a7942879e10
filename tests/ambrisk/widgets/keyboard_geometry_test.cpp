#include "ambrisk/widgets/keyboard/keyboard_geometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace ambrisk {
namespace {

using toolkit::Rect;

// 36..96 over 720 × 50: white keys 20 wide, black keys 12 wide and 31 high.
KeyboardGeometry organ_range() { return keyboard_geometry(36, 96, {0.0f, 0.0f, 720.0f, 50.0f}); }

TEST(KeyboardGeometry, OrganRangeHasThirtySixWhiteKeys) {
  const KeyboardGeometry g = organ_range();
  EXPECT_EQ(white_key_count(36, 96), 36);
  EXPECT_FLOAT_EQ(g.white_width, 20.0f);
  EXPECT_FLOAT_EQ(g.black_width, 12.0f);
  EXPECT_FLOAT_EQ(g.black_height, 31.0f);
  EXPECT_EQ(g.low, 36);
  EXPECT_EQ(g.high, 96);
}

TEST(KeyboardGeometry, EmptyRangeDividesByOne) {
  const KeyboardGeometry g = keyboard_geometry(61, 61, {0.0f, 0.0f, 50.0f, 10.0f});
  EXPECT_EQ(white_key_count(61, 61), 0);
  EXPECT_FLOAT_EQ(g.white_width, 50.0f);
}

TEST(KeyboardGeometry, KeyRectangles) {
  const KeyboardGeometry g = keyboard_geometry(36, 96, {10.0f, 5.0f, 720.0f, 50.0f});
  struct Case {
    int note;
    Rect rect;
  };
  const Case cases[] = {
      {36, {10.0f, 5.0f, 20.0f, 50.0f}},   // C2, the first key
      {37, {24.0f, 5.0f, 12.0f, 31.0f}},   // C#2 centred on the C|D boundary
      {40, {50.0f, 5.0f, 20.0f, 50.0f}},   // E2
      {42, {84.0f, 5.0f, 12.0f, 31.0f}},   // F#2 on the F|G boundary
      {48, {150.0f, 5.0f, 20.0f, 50.0f}},  // C3
      {96, {710.0f, 5.0f, 20.0f, 50.0f}},  // C7, the last key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(key_rect(g, c.note), c.rect);
  }
}

TEST(KeyboardGeometry, KeyAt) {
  const KeyboardGeometry g = organ_range();
  struct Case {
    float x, y;
    std::optional<int> note;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 36},        // left and top edges are inside
      {13.9f, 10.0f, 36},      // white, left of the black key
      {14.0f, 10.0f, 37},      // the black key wins where it overlaps C
      {25.9f, 10.0f, 37},      // and where it overlaps D
      {16.0f, 30.9f, 37},      // just inside the black band
      {16.0f, 0.62f * 50.0f, 36},  // at 62 % of the height: the white key below
      {25.0f, 0.62f * 50.0f, 38},
      {30.0f, 10.0f, 38},      // between two black keys: falls through to D
      {59.0f, 10.0f, 40},      // E|F has no black key
      {719.9f, 49.9f, 96},     // last key, last pixel
      {720.0f, 10.0f, std::nullopt},  // right edge is outside
      {10.0f, 50.0f, std::nullopt},   // bottom edge is outside
      {-0.1f, 10.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    const std::optional<std::uint8_t> key = key_at(g, c.x, c.y);
    ASSERT_EQ(key.has_value(), c.note.has_value());
    if (key) {
      EXPECT_EQ(*key, *c.note);
    }
  }
}

TEST(KeyboardGeometry, BlackPitchClasses) {
  for (int pc = 0; pc < 12; ++pc) {
    const bool black = pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
    EXPECT_EQ(is_black_note(60 + pc), black) << pc;
  }
}

}  // namespace
}  // namespace ambrisk
