/*
 * Supplies the colours of a pick list's open menu and of its closed field. The field's closure
 * captures the accent and works out the face and the border separately from the status.
 */
#include "ambrisk/widgets/looks/menu_styles.h"

#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

constexpr float kTopEdgeLighten = 0.07f;
constexpr float kHoverLighten = 0.08f;

// `top` fades in from a 7 % lighter edge and runs down to `bottom`.
toolkit::GradientFill field_face(toolkit::Color top, toolkit::Color bottom) {
  // The lighter edge fades out over the first 12 % of the height, about 3 pixels on a field 25
  // high.
  return vertical_gradient(
      {{0.0f, mix_color(top, HIGHLIGHT, kTopEdgeLighten)}, {0.12f, top}, {1.0f, bottom}});
}

toolkit::GradientFill field_background(toolkit::PickListStatus status) {
  switch (status) {
    case toolkit::PickListStatus::Hovered:
      // Both colours are lightened first, and field_face then lightens the top edge once more on
      // top of that.
      return field_face(mix_color(CONTROL_HIGH, HIGHLIGHT, kHoverLighten), mix_color(CONTROL_LOW, HIGHLIGHT, kHoverLighten));
    case toolkit::PickListStatus::Open:
      // Swapping the two colours turns the gradient over, so an open field looks pressed in.
      return field_face(CONTROL_LOW, CONTROL_HIGH);
    case toolkit::PickListStatus::Idle:
      // Idle shares the return below the switch, which keeps a result on every path without a
      // default label.
      break;
  }
  return field_face(CONTROL_HIGH, CONTROL_LOW);
}

}  // namespace

toolkit::MenuListLook picklist_style(const toolkit::Theme&) {
  toolkit::MenuListLook look;
  look.background = SURFACE_MENU;
  look.hovered_row_background = SURFACE_RAISED;
  look.border = toolkit::Border{SURFACE_RAISED, 1.0f, {8.0f, 8.0f, 8.0f, 8.0f}};
  look.row_text_color = TEXT_MUTED;
  look.hovered_row_text_color = TEXT;
  return look;
}

toolkit::MenuFieldStyle control_style(toolkit::Color accent) {
  return [accent](const toolkit::Theme&, toolkit::PickListStatus status) {
    toolkit::MenuFieldLook look;
    look.background = field_background(status);
    look.text_color = TEXT;
    look.placeholder_color = TEXT_DIM;
    look.arrow_color = TEXT_DIM;
    // Tests for Idle only, so any status added later would get the lit border too.
    const Color border = status == toolkit::PickListStatus::Idle ? BLACK_A45 : accent.with_alpha(0.6f);
    look.border = toolkit::Border{border, 1.0f, {6.0f, 6.0f, 6.0f, 6.0f}};
    return look;
  };
}

}  // namespace ambrisk
