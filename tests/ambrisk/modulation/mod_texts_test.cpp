/*
 * Checks the two small conversions behind the modulation texts and knobs: an amount to the words
 * shown for it, and an effect target number to its knob index and back. Both are plain functions
 * without shared state, so a table and a few loops cover them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ambrisk/modulation/mod_amount_text.h"
#include "ambrisk/modulation/mod_knob_index.h"

namespace ambrisk {
namespace {

struct AmountCase {
  std::uint8_t kind;
  float amount;
  std::string text;
};

class ModAmountText : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ModAmountText, ReadsAsTheSwitchPointOrTheSignedAmount) {
  EXPECT_EQ(format_mod_amount(GetParam().kind, GetParam().amount), GetParam().text);
}

// A switch amount reads as 0.5 / amount: 0.8 gives 62.5%. At 0.4 the result would be 125%, which
// no source reaches, hence "never", as for zero and negative amounts. Negative zero must not print
// a minus sign.
INSTANTIATE_TEST_SUITE_P(
    SwitchAndPlainTargets, ModAmountText,
    ::testing::Values(AmountCase{SWITCH_AMOUNT, 1.0f, "at 50%"}, AmountCase{SWITCH_AMOUNT, 0.5f, "at 100%"},
                      AmountCase{SWITCH_AMOUNT, 0.8f, "at 62.5%"}, AmountCase{SWITCH_AMOUNT, 0.4f, "never"},
                      AmountCase{SWITCH_AMOUNT, 0.0f, "never"}, AmountCase{SWITCH_AMOUNT, -0.5f, "never"},
                      AmountCase{PLAIN_AMOUNT, 0.5f, "+0.50"}, AmountCase{PLAIN_AMOUNT, -0.0f, "+0.00"},
                      AmountCase{PLAIN_AMOUNT, 0.0f, "+0.00"}, AmountCase{PLAIN_AMOUNT, -0.25f, "-0.25"},
                      AmountCase{PLAIN_AMOUNT, 1.0f, "+1.00"}));

// Targets 3 to 25 are knobs 0 to 22, an offset of three.
TEST(ModKnobIndex, EffectTargetsMapToKnobsAndBack) {
  EXPECT_EQ(mod_target_knob_index(3), 0);
  EXPECT_EQ(mod_target_knob_index(25), 22);
  for (std::uint8_t target : {0, 1, 2, 26, 255}) EXPECT_EQ(mod_target_knob_index(target), NO_MOD_KNOB) << +target;
  for (std::uint8_t index = 0; index <= 22; ++index) EXPECT_EQ(mod_target_knob_index(knob_mod_target(index)), index);
  // The two invalid indices differ: 255 gives target 0, while 23, one past the last knob, gives
  // NO_MOD_KNOB.
  EXPECT_EQ(knob_mod_target(255), 0);
  EXPECT_EQ(knob_mod_target(23), NO_MOD_KNOB);
  EXPECT_FALSE(is_mod_knob(23));
  EXPECT_FALSE(is_mod_knob(NO_MOD_KNOB));
}

}  // namespace
}  // namespace ambrisk
