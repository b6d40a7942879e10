/*
 * Each function here maps a button's status, and for most of them a captured on/off or selected
 * flag, to a ButtonLook. The closures hold their flag by value, so a widget whose flag changes has
 * to ask for a new closure. Control faces come from one gradient used either way up: the raised
 * way is paired with a drop shadow, the sunken way goes without, and hover lightens both through
 * the same mix towards white.
 */
#include "ambrisk/widgets/looks/button_styles.h"

#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

using toolkit::ButtonLook;
using toolkit::ControlStatus;

// Share of white mixed in on hover: the red of CONTROL_HIGH goes from 38 to 38 + 217 * 0.08, about
// 55.
constexpr float kHoverLighten = 0.08f;

bool is_hovered(ControlStatus status) { return status == ControlStatus::Hovered; }
bool is_pressed(ControlStatus status) { return status == ControlStatus::Pressed; }
bool is_hovered_or_pressed(ControlStatus status) { return is_hovered(status) || is_pressed(status); }

ButtonLook rounded_button(float radius) {
  ButtonLook look;
  look.border = toolkit::Border::rounded(radius);
  return look;
}

// The control gradient, both ends lightened by h: dark end on top (pressed in) or light end on top.
toolkit::GradientFill sunken_face(float h) {
  // Both control colours and HIGHLIGHT are opaque, so the mix brightens the face without making it
  // see-through; h = 0 leaves the palette colours as they are.
  return vertical_gradient({{0.0f, mix_color(CONTROL_LOW, HIGHLIGHT, h)}, {1.0f, mix_color(CONTROL_HIGH, HIGHLIGHT, h)}});
}
toolkit::GradientFill raised_face(float h) {
  return vertical_gradient({{0.0f, mix_color(CONTROL_HIGH, HIGHLIGHT, h)}, {1.0f, mix_color(CONTROL_LOW, HIGHLIGHT, h)}});
}

}  // namespace

ButtonLook outline_button_style(const toolkit::Theme&, ControlStatus status) {
  ButtonLook look;
  // The width stays at 1 while idle and only the colour turns transparent, so hovering changes no
  // border geometry.
  look.border = toolkit::Border{is_hovered_or_pressed(status) ? HIGHLIGHT_A25 : Color::transparent(), 1.0f,
                                {8.0f, 8.0f, 8.0f, 8.0f}};
  return look;
}

ButtonLook icon_button_style(const toolkit::Theme&, ControlStatus status) {
  ButtonLook look = rounded_button(6.0f);
  const bool lit = is_hovered_or_pressed(status);
  if (lit) look.background = SURFACE_CARD;
  look.text_color = lit ? TEXT : TEXT_MUTED;
  return look;
}

toolkit::ButtonStyle result_row_style(bool selected) {
  return [selected](const toolkit::Theme&, ControlStatus status) {
    ButtonLook look = rounded_button(0.0f);
    look.text_color = TEXT;
    // Selection is tested before the status, otherwise the hover fill would replace the accent
    // gradient.
    if (selected) {
      look.background = horizontal_gradient({{0.0f, ACCENT_A14}, {1.0f, ACCENT_A03}});
    } else if (is_hovered_or_pressed(status)) {
      look.background = HIGHLIGHT_A03;
    }
    return look;
  };
}

toolkit::ButtonStyle filter_toggle_style(bool on) {
  return [on](const toolkit::Theme&, ControlStatus status) {
    ButtonLook look = rounded_button(6.0f);
    if (on) {
      look.background = raised_face(0.0f);
      look.text_color = TEXT;
      look.shadow = RAISED_SHADOW;
    } else {
      // Hovered and pressed share one look, so pressing adds nothing to the hover.
      const bool lit = is_hovered_or_pressed(status);
      look.background = lit ? HIGHLIGHT_A035 : BLACK_A18;
      look.text_color = lit ? TEXT : TEXT_MUTED;
    }
    return look;
  };
}

toolkit::ButtonStyle chip_button_style(bool on) {
  return [on](const toolkit::Theme&, ControlStatus status) {
    ButtonLook look = rounded_button(5.0f);
    // Only hover lightens: pressing drops h back to 0 as the face turns over.
    const float h = is_hovered(status) ? kHoverLighten : 0.0f;
    const bool sunken = on || is_pressed(status);
    look.background = sunken ? sunken_face(h) : raised_face(h);
    if (!sunken) look.shadow = RAISED_SHADOW;
    // The text follows the flag alone, so hovering an off chip lightens its face but not its
    // label.
    look.text_color = on ? TEXT : TEXT_MUTED;
    return look;
  };
}

toolkit::ButtonStyle tab_button_style(bool active) {
  return [active](const toolkit::Theme&, ControlStatus status) {
    ButtonLook look = rounded_button(6.0f);
    // Pressed comes first, so even the active tab sinks and loses its shadow while held down.
    if (is_pressed(status)) {
      look.background = sunken_face(0.0f);
    } else if (active) {
      look.background = raised_face(0.0f);
      look.shadow = RAISED_SHADOW;
    } else if (is_hovered(status)) {
      look.background = HIGHLIGHT_A035;
    }
    const bool lit = active || is_hovered_or_pressed(status);
    look.text_color = lit ? TEXT : TEXT_MUTED;
    return look;
  };
}

toolkit::ButtonStyle sync_button_style(toolkit::Color color, bool on) {
  return [color, on](const toolkit::Theme&, ControlStatus status) {
    ButtonLook look = rounded_button(6.0f);
    const bool lit = is_hovered_or_pressed(status);
    // Unlike the chip, this keeps the lightening while pressed.
    const float h = lit ? kHoverLighten : 0.0f;
    const bool sunken = on || is_pressed(status);
    look.background = sunken ? sunken_face(h) : raised_face(h);
    if (!sunken) look.shadow = RAISED_SHADOW;
    look.text_color = on ? color : lit ? TEXT : TEXT_MUTED;
    return look;
  };
}

}  // namespace ambrisk
