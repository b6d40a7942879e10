/*
 * Pins how each button style looks in each status it treats differently. A style is a function of
 * theme and status, either directly or as the closure returned once a flag or colour is given. A
 * table compares whole records for chosen pairs of style and status, and the tests after it state
 * rules that hold across statuses, such as disabled matching idle. Those rules compare a style
 * with itself, so they rely on the table to fix the actual values.
 */
#include "ambrisk/widgets/looks/button_styles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ambrisk/widgets/style_expectations.h"

namespace ambrisk {
namespace {

using namespace ambrisk::testing;
using toolkit::ButtonLook;
using toolkit::ButtonStyle;
using toolkit::ControlStatus;

const toolkit::Theme button_theme;
// The statuses that the loops below run through. The list is written by hand, so a status added to
// the enum is not covered until it is added here.
constexpr ControlStatus kStatuses[] = {ControlStatus::Active, ControlStatus::Hovered, ControlStatus::Pressed,
                                       ControlStatus::Disabled};
// Its alpha of 0.7 shows whether a style keeps the captured colour whole: text drawn at full alpha
// would not compare equal.
constexpr Color cyan_translucent = Color::rgb8(34, 201, 220, 0.7f);

// The arguments come in the order of the record's own fields, background before text. The text
// colour is required here, and a background of nullopt means that none is painted.
ButtonLook look(std::optional<toolkit::Background> background, Color text, toolkit::Border border,
                toolkit::Shadow shadow = {}) {
  return {background, text, border, shadow};
}

// Pairs a style with a label for failure messages, since a stored function cannot name itself.
struct NamedStyle {
  std::string name;
  ButtonStyle style;
};

// Every closure with every captured flag.
std::vector<NamedStyle> every_style() {
  // The outline and icon styles have no flag and are stored as they are; the others are called
  // here and the closure they return is stored. A new style, or a new flag value, has to be added
  // to this list for the disabled rule to cover it.
  return {
      {"outline", outline_button_style},
      {"icon", icon_button_style},
      {"result row selected", result_row_style(true)},
      {"result row", result_row_style(false)},
      {"filter toggle on", filter_toggle_style(true)},
      {"filter toggle off", filter_toggle_style(false)},
      {"chip on", chip_button_style(true)},
      {"chip off", chip_button_style(false)},
      {"tab active", tab_button_style(true)},
      {"tab inactive", tab_button_style(false)},
      {"sync on", sync_button_style(cyan_translucent, true)},
      {"sync off", sync_button_style(cyan_translucent, false)},
  };
}

// Keeps the style and the status apart instead of a finished look, so the style runs inside the
// loop, under the trace that names its row.
struct ButtonCase {
  std::string name;
  ButtonStyle style;
  ControlStatus status;
  ButtonLook want;
};

TEST(ButtonStyles, EachClosureGivesItsFullRecordPerStatus) {
  // In this table the shadow goes with the direction of the gradient: a fill from CONTROL_HIGH
  // down to CONTROL_LOW stands out and has it, while the reversed fill looks pushed in and has
  // none.
  const toolkit::Shadow raised{Color{0, 0, 0, 0.45f}, 0, 1, 2};
  const Color white = HIGHLIGHT;
  // Several rows differ only in small ways that are easy to even out by mistake. Hovering lights
  // both gradient ends by 0.08 on chips and sync buttons but leaves an active tab as it was. A
  // pressed chip that is off loses that light, while a pressed sync button keeps it. Hovering also
  // brightens the text of a sync button that is off, but not that of a chip.
  const std::vector<ButtonCase> cases = {
      {"outline idle", outline_button_style, ControlStatus::Active,
       look(std::nullopt, BLACK, {Color::transparent(), 1.0f, {8, 8, 8, 8}})},
      {"outline hover", outline_button_style, ControlStatus::Hovered,
       look(std::nullopt, BLACK, {white.with_alpha(0.25f), 1.0f, {8, 8, 8, 8}})},
      {"icon idle", icon_button_style, ControlStatus::Active, look(std::nullopt, TEXT_MUTED, radius(6))},
      {"icon hover", icon_button_style, ControlStatus::Hovered, look(SURFACE_CARD, TEXT, radius(6))},
      {"row selected", result_row_style(true), ControlStatus::Active,
       look(hgrad({{0.0f, ACCENT.with_alpha(0.14f)}, {1.0f, ACCENT.with_alpha(0.03f)}}), TEXT, radius(0))},
      {"row idle", result_row_style(false), ControlStatus::Active, look(std::nullopt, TEXT, radius(0))},
      {"row hover", result_row_style(false), ControlStatus::Hovered,
       look(white.with_alpha(0.03f), TEXT, radius(0))},
      {"filter on", filter_toggle_style(true), ControlStatus::Active,
       look(vgrad(CONTROL_HIGH, CONTROL_LOW), TEXT, radius(6), raised)},
      {"filter off idle", filter_toggle_style(false), ControlStatus::Active,
       look(Color{0, 0, 0, 0.18f}, TEXT_MUTED, radius(6))},
      {"filter off hover", filter_toggle_style(false), ControlStatus::Hovered,
       look(white.with_alpha(0.035f), TEXT, radius(6))},
      {"chip on idle", chip_button_style(true), ControlStatus::Active,
       look(vgrad(CONTROL_LOW, CONTROL_HIGH), TEXT, radius(5))},
      {"chip on hover", chip_button_style(true), ControlStatus::Hovered,
       look(vgrad(lit(CONTROL_LOW, 0.08f), lit(CONTROL_HIGH, 0.08f)), TEXT, radius(5))},
      {"chip off idle", chip_button_style(false), ControlStatus::Active,
       look(vgrad(CONTROL_HIGH, CONTROL_LOW), TEXT_MUTED, radius(5), raised)},
      {"chip off hover", chip_button_style(false), ControlStatus::Hovered,
       look(vgrad(lit(CONTROL_HIGH, 0.08f), lit(CONTROL_LOW, 0.08f)), TEXT_MUTED, radius(5), raised)},
      {"chip off pressed", chip_button_style(false), ControlStatus::Pressed,
       look(vgrad(CONTROL_LOW, CONTROL_HIGH), TEXT_MUTED, radius(5))},
      {"tab active", tab_button_style(true), ControlStatus::Active,
       look(vgrad(CONTROL_HIGH, CONTROL_LOW), TEXT, radius(6), raised)},
      {"tab active hover", tab_button_style(true), ControlStatus::Hovered,
       look(vgrad(CONTROL_HIGH, CONTROL_LOW), TEXT, radius(6), raised)},
      {"tab inactive idle", tab_button_style(false), ControlStatus::Active, look(std::nullopt, TEXT_MUTED, radius(6))},
      {"tab inactive hover", tab_button_style(false), ControlStatus::Hovered,
       look(white.with_alpha(0.035f), TEXT, radius(6))},
      {"sync on idle", sync_button_style(cyan_translucent, true), ControlStatus::Active,
       look(vgrad(CONTROL_LOW, CONTROL_HIGH), cyan_translucent, radius(6))},
      {"sync on hover", sync_button_style(cyan_translucent, true), ControlStatus::Hovered,
       look(vgrad(lit(CONTROL_LOW, 0.08f), lit(CONTROL_HIGH, 0.08f)), cyan_translucent, radius(6))},
      {"sync off idle", sync_button_style(cyan_translucent, false), ControlStatus::Active,
       look(vgrad(CONTROL_HIGH, CONTROL_LOW), TEXT_MUTED, radius(6), raised)},
      {"sync off hover", sync_button_style(cyan_translucent, false), ControlStatus::Hovered,
       look(vgrad(lit(CONTROL_HIGH, 0.08f), lit(CONTROL_LOW, 0.08f)), TEXT, radius(6), raised)},
      {"sync off pressed", sync_button_style(cyan_translucent, false), ControlStatus::Pressed,
       look(vgrad(lit(CONTROL_LOW, 0.08f), lit(CONTROL_HIGH, 0.08f)), TEXT, radius(6))},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.style(button_theme, c.status), c.want);
  }
}

TEST(ButtonStyles, DisabledLooksLikeIdleEverywhere) {
  // Runs over the complete list, flags included, because a closure could treat disabled correctly
  // for one flag value and not for the other.
  for (const NamedStyle& named : every_style()) {
    SCOPED_TRACE(named.name);
    EXPECT_EQ(named.style(button_theme, ControlStatus::Disabled), named.style(button_theme, ControlStatus::Active));
  }
}

TEST(ButtonStyles, ASelectedResultRowLooksAlikeInEveryStatus) {
  const ButtonStyle row = result_row_style(true);
  // Active is compared with itself here, which passes for free; the other three statuses carry the
  // test.
  for (ControlStatus status : kStatuses) EXPECT_EQ(row(button_theme, status), row(button_theme, ControlStatus::Active));
}

TEST(ButtonStyles, AnUnselectedIdleResultRowHasNoBackground) {
  // Asks for an absent background, which is not the same value as a transparent colour.
  EXPECT_FALSE(result_row_style(false)(button_theme, ControlStatus::Active).background.has_value());
}

// Both flag values must give the same pressed look, including the text: an inactive tab is
// TEXT_MUTED when idle but TEXT while it is held down.
TEST(ButtonStyles, APressedTabIsSunkenWithoutShadowWhetherActiveOrNot) {
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    const ButtonLook pressed = tab_button_style(active)(button_theme, ControlStatus::Pressed);
    EXPECT_EQ(pressed.background, toolkit::Background(vgrad(CONTROL_LOW, CONTROL_HIGH)));
    EXPECT_EQ(pressed.shadow, toolkit::Shadow{});
    EXPECT_EQ(pressed.text_color, TEXT);
  }
}

// Covers just the styles that share one look for both statuses. Chips and tabs do not belong in
// this list, since pressing them turns the gradient round or adds one.
TEST(ButtonStyles, FilterToggleAndIconButtonTreatPressedLikeHovered) {
  const std::vector<NamedStyle> styles = {
      {"icon", icon_button_style}, {"filter on", filter_toggle_style(true)}, {"filter off", filter_toggle_style(false)}};
  for (const NamedStyle& named : styles) {
    SCOPED_TRACE(named.name);
    EXPECT_EQ(named.style(button_theme, ControlStatus::Pressed), named.style(button_theme, ControlStatus::Hovered));
  }
}

TEST(ButtonStyles, AnOnSyncButtonShowsItsTextInTheCapturedColourWithItsOwnAlpha) {
  for (ControlStatus status : kStatuses) {
    // The colour is checked in all four statuses, so neither hovering nor disabling may fade it or
    // replace it with a theme text colour.
    EXPECT_EQ(sync_button_style(cyan_translucent, true)(button_theme, status).text_color, cyan_translucent);
  }
}

}  // namespace
}  // namespace ambrisk
