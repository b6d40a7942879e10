/*
 * Compares the looks built for the drop-down list and its closed field with looks assembled from
 * palette colours. The field style is a function made from an accent colour and called with a
 * theme and a status, which picks the gradient and the border.
 */
#include "ambrisk/widgets/looks/menu_styles.h"

#include <gtest/gtest.h>

#include "tests/ambrisk/widgets/style_expectations.h"

namespace ambrisk {
namespace {

using namespace ambrisk::testing;
using toolkit::PickListStatus;

const toolkit::Theme theme;

TEST(MenuStyles, PicklistStyleGivesTheDropDownList) {
  toolkit::MenuListLook want;
  want.background = SURFACE_MENU;
  want.hovered_row_background = SURFACE_RAISED;
  want.border = {SURFACE_RAISED, 1.0f, {8, 8, 8, 8}};
  want.row_text_color = TEXT_MUTED;
  want.hovered_row_text_color = TEXT;
  EXPECT_EQ(picklist_style(theme), want);
}

// Holds what the statuses share: text colours, a 1 px border and radius 6.
toolkit::MenuFieldLook field(toolkit::GradientFill background, Color border) {
  return {background, TEXT, TEXT_DIM, TEXT_DIM, {border, 1.0f, {6, 6, 6, 6}}};
}

TEST(MenuStyles, ControlStyleGivesTheFieldByStatus) {
  const Color accent = ACCENT_GREEN.with_alpha(0.2f);  // only its red, green and blue count
  const toolkit::MenuFieldStyle style = control_style(accent);
  const Color hi = lit(CONTROL_HIGH, 0.08f);
  const Color lo = lit(CONTROL_LOW, 0.08f);
  EXPECT_EQ(style(theme, PickListStatus::Idle),
            field(vgrad({{0.0f, lit(CONTROL_HIGH, 0.07f)}, {0.12f, CONTROL_HIGH}, {1.0f, CONTROL_LOW}}),
                  Color{0, 0, 0, 0.45f}));
  // Hovering lights both gradient ends by 0.08 first; the top edge is then lit by 0.07 from that
  // lighter colour.
  EXPECT_EQ(style(theme, PickListStatus::Hovered),
            field(vgrad({{0.0f, lit(hi, 0.07f)}, {0.12f, hi}, {1.0f, lo}}), ACCENT_GREEN.with_alpha(0.6f)));
  // Open swaps the low and high ends of the idle gradient but keeps the hover border.
  EXPECT_EQ(style(theme, PickListStatus::Open),
            field(vgrad({{0.0f, lit(CONTROL_LOW, 0.07f)}, {0.12f, CONTROL_LOW}, {1.0f, CONTROL_HIGH}}),
                  ACCENT_GREEN.with_alpha(0.6f)));
}

}  // namespace
}  // namespace ambrisk
