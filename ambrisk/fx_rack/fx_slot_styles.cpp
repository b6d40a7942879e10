/*
 * Builds the box looks of the rack's rows, gap and ghost through one helper, which gives them the
 * same corners. The row and ghost styles are closures made for given arguments, while the gap's
 * look depends on none and is a plain function.
 */
#include "ambrisk/fx_rack/fx_slot_styles.h"

#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

constexpr float kSlotRadius = 6.0f;
constexpr toolkit::CornerRadii kSlotCorners{kSlotRadius, kSlotRadius, kSlotRadius, kSlotRadius};
constexpr toolkit::Color kPlaceholderBorder = toolkit::Color::rgb8(10, 11, 12);
constexpr toolkit::Shadow kGhostShadow{BLACK_A45, 0.0f, 4.0f, 10.0f};
// How far the ghost's top colour is lifted toward white.
constexpr float kGhostLift = 0.08f;

toolkit::BoxLook rounded(toolkit::Background background, toolkit::Color border_colour, float border_width) {
  toolkit::BoxLook look;
  look.background = background;
  look.border = {border_colour, border_width, kSlotCorners};
  return look;
}

}  // namespace

toolkit::BoxStyle fx_slot_style(toolkit::Color accent, bool selected, bool drop_target) {
  // Captured by value, because the style can be called after the arguments of this call are gone.
  return [accent, selected, drop_target](const toolkit::Theme&) {
    const toolkit::Color border = drop_target ? accent : toolkit::Color::transparent();
    // Selection and drop target are independent: the first decides fill and shadow, the second
    // only the border, so a selected row can also carry the accent border.
    if (!selected) return rounded(BLACK_A18, border, drop_target ? 1.0f : 0.0f);
    toolkit::BoxLook look =
        rounded(vertical_gradient({{0.0f, CONTROL_HIGH}, {1.0f, CONTROL_LOW}}), border, drop_target ? 1.0f : 0.0f);
    look.shadow = RAISED_SHADOW;
    return look;
  };
}

toolkit::BoxLook fx_slot_placeholder_style(const toolkit::Theme&) {
  return rounded(BLACK.with_alpha(0.30f), kPlaceholderBorder, 1.0f);
}

toolkit::BoxStyle fx_drag_ghost_style(toolkit::Color accent) {
  return [accent](const toolkit::Theme&) {
    // A selected row's gradient starts at plain CONTROL_HIGH; the lift sets the ghost apart from
    // it.
    const toolkit::Color top = mix_color(CONTROL_HIGH, HIGHLIGHT, kGhostLift);
    toolkit::BoxLook look =
        rounded(vertical_gradient({{0.0f, top}, {1.0f, CONTROL_LOW}}), accent.with_alpha(0.6f), 1.0f);
    look.shadow = kGhostShadow;
    return look;
  };
}

}  // namespace ambrisk
