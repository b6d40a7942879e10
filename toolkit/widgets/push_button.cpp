/*
 * Derives a button's status from its enabled flag and state, and paints the quad of a look ahead
 * of the content.
 */
#include "toolkit/widgets/push_button.h"

namespace toolkit {

ControlStatus push_button_status(bool enabled, const PushButtonState& state) {
  if (!enabled) return ControlStatus::Disabled;
  if (state.pressed) return ControlStatus::Pressed;
  return state.hovered ? ControlStatus::Hovered : ControlStatus::Active;
}

DrawContext paint_button_look(Painter& painter, const DrawContext& context, const ButtonLook& look,
                              const Rect& bounds) {
  const bool paints =
      look.background || (look.border.width > 0.0f && look.border.color.a > 0.0f) || look.shadow.color.a > 0.0f;
  // A visible border or shadow needs the quad even without a background, which is then filled
  // transparent.
  if (paints) painter.fill_quad({bounds, look.border, look.shadow}, look.background.value_or(Color::transparent()));
  DrawContext inner = context;
  inner.text_color = look.text_color;
  return inner;
}

}  // namespace toolkit
