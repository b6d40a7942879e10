/*
 * Builds the looks of the widgets' boxes from palette colours; the theme argument is not read.
 * Fixed looks are plain functions of the theme, while those with parameters return a closure
 * taking the same argument, so both kinds are called alike. Most start from a background with
 * corner radii and then add a text colour or a shadow.
 */
#include "ambrisk/widgets/looks/box_styles.h"

#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

using toolkit::Border;
using toolkit::BoxLook;

// A box with only a background and rounded corners.
BoxLook plain_box(toolkit::Background background, toolkit::CornerRadii radii) {
  BoxLook look;
  look.background = background;
  // The radii belong to the border, so assigning a whole Border afterwards would replace them.
  look.border.radii = radii;
  return look;
}

toolkit::CornerRadii all_corners(float radius) { return {radius, radius, radius, radius}; }

}  // namespace

BoxLook section_style(const toolkit::Theme&) {
  BoxLook look = plain_box(SURFACE_SECTION, {3.0f, 3.0f, 0.0f, 0.0f});
  look.text_color = TEXT;
  return look;
}

BoxLook section_header_style(const toolkit::Theme&) {
  // The last stop is at 0.4, so the remaining part keeps SURFACE_MENU.
  BoxLook look = plain_box(vertical_gradient({{0.0f, CONTROL_LOW}, {0.4f, SURFACE_MENU}}), all_corners(3.0f));
  look.text_color = TEXT;
  return look;
}

BoxLook panel_style(const toolkit::Theme&) {
  BoxLook look = plain_box(
      vertical_gradient({{0.0f, mix_color(SURFACE_WELL, BLACK, 0.55f)}, {0.15f, SURFACE_WELL}}), all_corners(8.0f));
  look.text_color = TEXT_MUTED;
  return look;
}

BoxLook tooltip_style(const toolkit::Theme&) {
  BoxLook look;
  look.background = vertical_gradient({{0.0f, mix_color(SURFACE_DEEPEST, BLACK, 0.55f)}, {0.12f, SURFACE_DEEPEST}});
  look.text_color = TEXT;
  // The border brings its own radii, which is why this look does not start from plain_box.
  look.border = Border{SHADOW, 1.0f, all_corners(4.0f)};
  return look;
}

BoxLook card_style(const toolkit::Theme&) {
  BoxLook look;
  look.background = SURFACE_CARD;
  look.border = Border{SURFACE_RAISED, 1.0f, all_corners(4.0f)};
  return look;
}

BoxLook mod_slot_style(const toolkit::Theme&) { return plain_box(BLACK_A25, all_corners(3.0f)); }

BoxLook key_cap_style(const toolkit::Theme&) {
  BoxLook look = plain_box(vertical_gradient({{0.0f, CONTROL_HIGH}, {1.0f, CONTROL_LOW}}), all_corners(3.0f));
  look.shadow = RAISED_SHADOW;
  return look;
}

toolkit::BoxStyle fill_box_style(toolkit::Color color) {
  // The colour is captured by value because the closure outlives this call.
  return [color](const toolkit::Theme&) { return plain_box(color, all_corners(0.0f)); };
}

toolkit::BoxStyle tinted_box_style(toolkit::Color color) {
  return [color](const toolkit::Theme&) { return plain_box(color, {6.0f, 0.0f, 0.0f, 6.0f}); };
}

toolkit::BoxStyle color_dot_style(toolkit::Color color) {
  // A radius of 2.5 turns a 5-pixel box into a circle.
  return [color](const toolkit::Theme&) { return plain_box(color, all_corners(2.5f)); };
}

toolkit::BoxStyle colored_chip_style(toolkit::Color color, bool muted) {
  return [color, muted](const toolkit::Theme&) {
    // A muted chip drops both its colour and the glow below.
    if (muted) return plain_box(SURFACE_RAISED, all_corners(4.0f));
    BoxLook look = plain_box(color, all_corners(4.0f));
    // The shadow takes the chip's own colour at 35% opacity, so it looks like a glow.
    look.shadow = toolkit::Shadow{color.with_alpha(0.35f), 0.0f, 0.0f, 4.0f};
    return look;
  };
}

toolkit::BoxStyle selected_box_style(bool selected) {
  return [selected](const toolkit::Theme&) {
    // Both states share their corners, so selecting changes only the fill.
    return plain_box(selected ? HIGHLIGHT_A035 : BLACK_A16, all_corners(5.0f));
  };
}

}  // namespace ambrisk
