/*
 * Pins the complete look that each box style gives: background, text colour, border and shadow.
 * Plain styles are called with the theme directly, while those with a colour or a flag are first
 * called with that value and return a closure that takes the theme. One table compares whole
 * records, and two smaller tests single out the chip's background and halo.
 */
#include "ambrisk/widgets/looks/box_styles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ambrisk/widgets/style_expectations.h"

namespace ambrisk {
namespace {

using namespace ambrisk::testing;
using toolkit::BoxLook;

const toolkit::Theme theme;
// The alpha is below 1 on purpose of the comparison: a style that made the colour opaque would no
// longer equal the expected record.
constexpr Color pink = Color::rgb8(203, 99, 182, 0.8f);

// Takes the background first and the text second, while BoxLook is filled text first. Both are
// optionals that a Color may fit, so swapping them here could go unnoticed by the compiler.
BoxLook look(std::optional<toolkit::Background> background, std::optional<Color> text, toolkit::Border border,
             toolkit::Shadow shadow = {}) {
  return {text, background, border, shadow};
}

// Holds looks that are already computed: the style runs while the table is being built, not in the
// loop that compares.
struct Case {
  std::string name;
  BoxLook got;
  BoxLook want;
};

TEST(BoxStyles, EachClosureGivesItsFullRecord) {
  const std::vector<Case> cases = {
      {"section", section_style(theme), look(SURFACE_SECTION, TEXT, {Color::transparent(), 0.0f, {3, 3, 0, 0}})},
      {"section header", section_header_style(theme),
       look(vgrad({{0.0f, CONTROL_LOW}, {0.4f, SURFACE_MENU}}), TEXT, radius(3))},
      {"panel", panel_style(theme),
       look(vgrad({{0.0f, mix_color(SURFACE_WELL, BLACK, 0.55f)}, {0.15f, SURFACE_WELL}}), TEXT_MUTED, radius(8))},
      {"tooltip", tooltip_style(theme),
       look(vgrad({{0.0f, mix_color(SURFACE_DEEPEST, BLACK, 0.55f)}, {0.12f, SURFACE_DEEPEST}}), TEXT,
            {SHADOW, 1.0f, {4, 4, 4, 4}})},
      {"card", card_style(theme), look(SURFACE_CARD, std::nullopt, {SURFACE_RAISED, 1.0f, {4, 4, 4, 4}})},
      {"mod slot", mod_slot_style(theme), look(Color{0, 0, 0, 0.25f}, std::nullopt, radius(3))},
      {"key cap", key_cap_style(theme),
       look(vgrad(CONTROL_HIGH, CONTROL_LOW), std::nullopt, radius(3), {Color{0, 0, 0, 0.45f}, 0, 1, 2})},
      {"fill box", fill_box_style(pink)(theme), look(pink, std::nullopt, radius(0))},
      {"tinted box", tinted_box_style(pink)(theme),
       look(pink, std::nullopt, {Color::transparent(), 0.0f, {6, 0, 0, 6}})},
      {"colour dot", color_dot_style(pink)(theme), look(pink, std::nullopt, radius(2.5f))},
      {"coloured chip", colored_chip_style(pink, false)(theme),
       look(pink, std::nullopt, radius(4), {pink.with_alpha(0.35f), 0, 0, 4})},
      {"muted chip", colored_chip_style(pink, true)(theme), look(SURFACE_RAISED, std::nullopt, radius(4))},
      {"selected box", selected_box_style(true)(theme), look(Color{1, 1, 1, 0.035f}, std::nullopt, radius(5))},
      {"unselected box", selected_box_style(false)(theme), look(Color{0, 0, 0, 0.16f}, std::nullopt, radius(5))},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, as every row fails on the same line.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(BoxStyles, AMutedChipHasNeitherItsColourNorItsHalo) {
  const BoxLook muted = colored_chip_style(pink, true)(theme);
  EXPECT_EQ(muted.background, toolkit::Background(SURFACE_RAISED));
  // A default shadow stands for no halo; the unmuted chip in the table has one with a blur of 4.
  EXPECT_EQ(muted.shadow, toolkit::Shadow{});
}

TEST(BoxStyles, TheHaloTakesTheColourAtItsOwnAlpha) {
  const BoxLook chip = colored_chip_style(ACCENT, false)(theme);
  EXPECT_EQ(chip.shadow.color, ACCENT.with_alpha(0.35f));
}

}  // namespace
}  // namespace ambrisk
