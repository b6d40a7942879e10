/*
 * Supplies the colours and text style that the key drawing uses. The two palettes are built from
 * one set of constants with the light and dark roles exchanged, and the helpers derive the lit and
 * hovered shades from a base colour, so no separate palette is needed for those states.
 */
#include "ambrisk/widgets/keyboard/keyboard_look.h"

#include <string>

#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/theme_fonts.h"

namespace ambrisk {

namespace {

constexpr toolkit::Color kDarkest{0.06f, 0.065f, 0.075f, 1.0f};
constexpr toolkit::Color kDarkBody{0.1f, 0.11f, 0.12f, 1.0f};
constexpr toolkit::Color kDarkTop{0.12f, 0.13f, 0.15f, 1.0f};
constexpr toolkit::Color kDarkBottom{0.2f, 0.215f, 0.235f, 1.0f};
constexpr toolkit::Color kLightEdge{0.62f, 0.65f, 0.69f, 1.0f};
constexpr toolkit::Color kLightTop{0.74f, 0.76f, 0.79f, 1.0f};
constexpr toolkit::Color kLightBottom{0.86f, 0.875f, 0.89f, 1.0f};
constexpr toolkit::Color kLabelOnLight{0.47f, 0.5f, 0.54f, 1.0f};
constexpr toolkit::Color kLabelOnDark{0.55f, 0.58f, 0.62f, 1.0f};

// The values are matched to KeyPalette's fields by position. All of them are colours, so
// reordering the fields would still compile but would mix up the looks.
constexpr KeyPalette kNormal{kLightEdge, kLightTop,  kLightBottom, kLabelOnLight, kDarkest,
                             kDarkBody,  kDarkTop,   kDarkBottom,  kLabelOnDark};
// The black-key body keeps one flat light colour in this look.
constexpr KeyPalette kReverse{kDarkest,   kDarkTop,  kDarkBottom,  kLabelOnDark, kLightEdge,
                              kLightEdge, kLightTop, kLightBottom, kLabelOnLight};

constexpr float kLabelSize = 9.0f;

}  // namespace

// Refers to a constant that lives for the whole program, so a caller may keep the reference.
const KeyPalette& key_palette(bool reverse_keys) { return reverse_keys ? kReverse : kNormal; }

toolkit::GradientFill key_gradient(toolkit::Color top, toolkit::Color bottom) {
  return vertical_gradient({{0.0f, top}, {1.0f, bottom}});
}

toolkit::Color scaled_rgb(toolkit::Color color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// The sum is not clamped. The lightest face channel is 0.89, so the largest hover raise in use,
// 0.06, gives 0.95 and stays below 1.
toolkit::Color raised_rgb(toolkit::Color color, float amount) {
  return {color.r + amount, color.g + amount, color.b + amount, color.a};
}

// Both alignments are centred, so callers pass the middle of the text, not its baseline or left
// edge.
void draw_key_label(toolkit::Painter& painter, std::string_view text, toolkit::Color color, float x, float y) {
  toolkit::TextRecord record;
  record.content = std::string(text);
  record.font = geist_mono();
  record.size = kLabelSize;
  record.line_height = TEXT_LINE_HEIGHT;
  record.color = color;
  record.position = {x, y};
  record.align_x = toolkit::HorizontalAlignment::Center;
  record.align_y = toolkit::VerticalAlignment::Center;
  painter.draw_text(record);
}

}  // namespace ambrisk
