#pragma once
// The letters the on-screen keyboard shows on the keys the computer keyboard plays.
#include <optional>
#include <vector>

#include "ambrisk/widgets/keyboard/keyboard_draw.h"
#include "drevolt/computer_keyboard/computer_keyboard.h"

namespace vornikel {

// One label per note key, at the note it plays at the keyboard's current octave, with its
// character in upper case; none without a computer keyboard.
std::vector<ambrisk::KeyLabel> keyboard_key_labels(const std::optional<drevolt::ComputerKeyboard>& keyboard);

}  // namespace vornikel
