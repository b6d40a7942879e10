/*
 * Pins exact outputs of the tag, generator and scaling functions, so a changed constant or shift
 * shows up at once.
 */
#include "drevolt/random.h"

#include <gtest/gtest.h>

namespace drevolt {
namespace {

TEST(FourLetterTag, ReadsLettersAsBigEndianNumber) {
  static_assert(four_letter_tag("cont") == 0x636F6E74);
  static_assert(four_letter_tag("comb") == 0x636F6D62);
  static_assert(four_letter_tag("boss") == 0x626F7373);
}

TEST(SplitMix64, MatchesReferenceSequenceStartingAtZero) {
  // The reference generator's state advances by the golden gamma before each output.
  EXPECT_EQ(splitmix64(0), 0xE220A8397B1DCDAFull);
  // The argument is the state after one step from zero, so this is the second output.
  EXPECT_EQ(splitmix64(0x9E3779B97F4A7C15ull), 0x6E789E6AA1B965F4ull);
}

TEST(Xorshift32, UsesShifts13And17And5) {
  // 1 becomes 0x2001 after the left shift by 13, the right shift by 17 adds nothing, and the left
  // shift by 5 gives 0x42021.
  EXPECT_EQ(xorshift32(1), 0x00042021u);
  uint32_t x = 1;
  for (int i = 0; i < 3; ++i) x = xorshift32(x);
  EXPECT_EQ(x, xorshift32(xorshift32(0x00042021u)));
  // Zero maps to itself, so a sequence seeded with zero never leaves it.
  EXPECT_EQ(xorshift32(0), 0u);
}

TEST(UnitFromDraw, ScalesByTwoToTheMinus32) {
  EXPECT_EQ(unit_from_draw(0), 0.0f);
  EXPECT_EQ(unit_from_draw(0x80000000u), 0.5f);
  EXPECT_EQ(unit_from_draw(0x40000000u), 0.25f);
  EXPECT_EQ(unit_from_draw(0xFFFFFFFFu), 1.0f);  // rounds up in float
}

}  // namespace
}  // namespace drevolt
