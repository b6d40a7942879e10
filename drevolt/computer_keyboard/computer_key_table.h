#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace drevolt {

// The characters that play notes, in slot order: slot n is n semitones above the octave's C. The
// home row gives the white keys and the row above it the black keys, as on a piano. The editor's key
// filter derives these characters from physical key positions, so the layout does not matter.
inline constexpr std::array computer_key_table{'a', 'w', 's', 'e', 'd', 'f', 't', 'g', 'y',
                                               'h', 'u', 'j', 'k', 'o', 'l', 'p', ';', '\''};

// The characters that shift the octave instead of playing.
inline constexpr char octave_down_key = 'z';
inline constexpr char octave_up_key = 'x';

// The slot a character plays, or none when it plays no note.
constexpr std::optional<uint8_t> computer_key_slot(char character) {
  for (uint8_t slot = 0; slot < computer_key_table.size(); ++slot) {
    if (computer_key_table[slot] == character) return slot;
  }
  return std::nullopt;
}

}  // namespace drevolt
