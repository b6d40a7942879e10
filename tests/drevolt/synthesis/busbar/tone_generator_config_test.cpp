/*
 * Checks how a ToneGeneratorConfig maps note numbers to generator slots and what replaces fields
 * that are out of range. The fields are base frequency, amount and octaves, in that order; base
 * and octaves together decide which notes have a slot.
 */
#include "drevolt/synthesis/busbar/tone_generator_config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace drevolt {
namespace {

// The slot is the note minus 23, so 69 gives 46, and nine octaves of 12 end at 131. The int32_t
// limits would expose arithmetic that overflows before the range is checked.
TEST(KeyToGenerator, MapsNotes24To131OntoSlots1To108) {
  struct Case {
    int32_t note;
    std::optional<uint8_t> slot;
  };
  const Case cases[] = {{23, std::nullopt},
                        {24, 1},
                        {35, 12},
                        {36, 13},
                        {69, 46},
                        {131, 108},
                        {132, std::nullopt},
                        {-1, std::nullopt},
                        {std::numeric_limits<int32_t>::min(), std::nullopt},
                        {std::numeric_limits<int32_t>::max(), std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(key_to_generator(kToneGeneratorConfig, c.note), c.slot);
  }
}

TEST(KeyToGenerator, FollowsTheConfiguredBaseAndOctaves) {
  ToneGeneratorConfig a440{440.0, 0.1f, 2};  // base note 69, two octaves
  EXPECT_EQ(key_to_generator(a440, 68), std::nullopt);
  EXPECT_EQ(key_to_generator(a440, 69), 1);
  EXPECT_EQ(key_to_generator(a440, 92), 24);
  EXPECT_EQ(key_to_generator(a440, 93), std::nullopt);

  ToneGeneratorConfig no_octaves{32.70319566257483, 0.1f, 0};  // counts as one octave
  EXPECT_EQ(key_to_generator(no_octaves, 35), 12);
  EXPECT_EQ(key_to_generator(no_octaves, 36), std::nullopt);
}

// A bad base falls back to C1 and is not clamped: 0.5 gives 32.7, not 1. Amount and octaves are
// clamped, with a NaN amount becoming 0.
TEST(ToneGeneratorConfig, FallsBackForValuesOutOfRange) {
  const double c1 = 32.70319566257483;
  for (double base : {0.5, 1001.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(base);
    EXPECT_EQ(effective_base_hz({base, 0.1f, 9}), c1);
    EXPECT_EQ(key_to_generator({base, 0.1f, 9}, 24), 1);
  }
  EXPECT_EQ(effective_base_hz({1.0, 0.1f, 9}), 1.0);
  EXPECT_EQ(effective_amount({c1, std::nanf(""), 9}), 0.0f);
  EXPECT_EQ(effective_amount({c1, 2.0f, 9}), 1.0f);
  EXPECT_EQ(effective_amount({c1, -1.0f, 9}), 0.0f);
  EXPECT_EQ(effective_octaves({c1, 0.1f, 0}), 1u);
  EXPECT_EQ(effective_octaves({c1, 0.1f, 12}), 9u);
}

}  // namespace
}  // namespace drevolt
