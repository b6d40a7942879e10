/*
 * Maps X button numbers to toolkit buttons and keeps the held ones as one bit each, so the first
 * press and the last release show as a mask that was, or becomes, zero.
 */
#include "ambrisk/shell/held_buttons.h"

namespace ambrisk {

using toolkit::MouseButton;

std::optional<MouseButton> mouse_button_of_x(uint8_t x_button) {
  switch (x_button) {
    case 1: return MouseButton::Left;
    case 2: return MouseButton::Middle;
    case 3: return MouseButton::Right;
    case 4:
    case 5:
    case 6:
    case 7: return std::nullopt;
    case 8: return MouseButton::Back;
    case 9: return MouseButton::Forward;
    default: return MouseButton::Other;
  }
}

bool HeldButtons::press(MouseButton button) {
  const bool first = bits_ == 0;
  bits_ |= bit(button);
  return first;
}

bool HeldButtons::release(MouseButton button) {
  if (!held(button)) return false;
  bits_ &= ~bit(button);
  return bits_ == 0;
}

bool HeldButtons::held(MouseButton button) const { return (bits_ & bit(button)) != 0; }

std::vector<MouseButton> HeldButtons::release_all() {
  std::vector<MouseButton> released;
  // The mask is cleared whole afterwards, so a button missing from this list would be dropped
  // without being reported.
  for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle, MouseButton::Back,
                             MouseButton::Forward, MouseButton::Other}) {
    if (held(button)) released.push_back(button);
  }
  bits_ = 0;
  return released;
}

}  // namespace ambrisk
