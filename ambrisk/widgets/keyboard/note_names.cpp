/*
 * Builds a note's name from its remainder and quotient by 12, using sharps for the black keys.
 */
#include "ambrisk/widgets/keyboard/note_names.h"

#include <array>
#include <string_view>

namespace ambrisk {

std::string note_name_with_octave(std::uint8_t note) {
  static constexpr std::array<std::string_view, 12> kNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                           "F#", "G",  "G#", "A",  "A#", "B"};
  std::string text(kNames[note % 12]);
  // Octaves start at -1, hence the subtraction: 127 / 12 is 10, giving "G9".
  text += std::to_string(note / 12 - 1);
  return text;
}

}  // namespace ambrisk
