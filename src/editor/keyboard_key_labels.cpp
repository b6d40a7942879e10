/*
 * Pairs each slot of the computer key table with the note that slot plays now and its character as
 * a capital, giving an empty list without a keyboard.
 */
#include "src/editor/keyboard_key_labels.h"

namespace vornikel {

namespace {

char32_t upper_case(char character) {
  // Quote and semicolon fall outside a to z and pass unchanged.
  if (character >= 'a' && character <= 'z') return static_cast<char32_t>(character - 'a' + 'A');
  return static_cast<char32_t>(character);
}

}  // namespace

std::vector<ambrisk::KeyLabel> keyboard_key_labels(const std::optional<drevolt::ComputerKeyboard>& keyboard) {
  std::vector<ambrisk::KeyLabel> labels;
  if (!keyboard) return labels;
  for (uint8_t slot = 0; slot < drevolt::computer_key_table.size(); ++slot) {
    labels.push_back({keyboard->note_of(slot), upper_case(drevolt::computer_key_table[slot])});
  }
  return labels;
}

}  // namespace vornikel
