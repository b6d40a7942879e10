/*
 * Decides what a press does to a toggle's parameter and which events count as press and release,
 * with no state of its own. Both thresholds treat exactly 0.5 as off. The state to show is read
 * from the modulated value, while a flip starts from the parameter's own normalized value.
 */
#include "ambrisk/widgets/toggles/toggle_flip.h"

#include <variant>

namespace ambrisk {

float flip_target(float normalized) { return normalized <= 0.5f ? 1.0f : 0.0f; }

bool toggle_is_on(const framework::BoolParameter& parameter) {
  return parameter.normalize(parameter.modulated_plain()) > 0.5f;
}

std::vector<ParamEdit> flip_edits(framework::BoolParameter& parameter) {
  // The target is always the other state than the one the value shows, so the Set always changes it.
  const float target = flip_target(parameter.normalized());
  // The whole gesture goes out at the press, so the release has no edit to send and no gesture can
  // be left open.
  return {ParamEdit::begin(parameter), ParamEdit::set(parameter, target), ParamEdit::end(parameter)};
}

toolkit::CursorKind toggle_cursor_kind(bool disabled, const toolkit::Rect& bounds, const toolkit::Cursor& cursor) {
  if (disabled || !cursor.is_over(bounds)) return toolkit::CursorKind::Default;
  return toolkit::CursorKind::PointingHand;
}

bool is_toggle_press(const toolkit::Event& event) {
  if (std::holds_alternative<toolkit::FingerPressed>(event)) return true;
  const auto* pressed = std::get_if<toolkit::MousePressed>(&event);
  return pressed != nullptr && pressed->button == toolkit::MouseButton::Left;
}

bool is_toggle_release(const toolkit::Event& event) {
  // A lost finger counts too, otherwise a toggle held by touch would keep its pressed look.
  if (std::holds_alternative<toolkit::FingerLifted>(event) || std::holds_alternative<toolkit::FingerLost>(event)) {
    return true;
  }
  const auto* released = std::get_if<toolkit::MouseReleased>(&event);
  return released != nullptr && released->button == toolkit::MouseButton::Left;
}

}  // namespace ambrisk
