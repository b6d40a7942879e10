#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "drevolt/computer_keyboard/computer_key_table.h"
#include "drevolt/packed_note_event.h"

namespace drevolt {

// The letter keys of the computer keyboard as a piano keyboard (see computer_key_table), with
// octave keys. Each key remembers the note its press sent, so that its release ends that note even
// after an octave change. A plain value owned by the editor state; window thread only.
class ComputerKeyboard {
 public:
  static constexpr float velocity = 0.7f;
  static constexpr uint8_t initial_octave = 4;  // "a" plays note 60
  static constexpr uint8_t highest_octave = 8;

  // A note key that is not held sends its note-on; an octave key moves the octave within
  // 0..highest_octave and sends nothing; a held note key (an unreleased press) and any other
  // character send nothing.
  std::optional<PackedNoteEvent> press(char character);
  // The note-off for the note a held key started; nothing for a key that is not held.
  std::optional<PackedNoteEvent> release(char character);
  // Note-offs for every held key, in slot order, leaving none held: for when the editor window
  // loses the keyboard focus and will not see the releases, and for when it closes.
  std::vector<PackedNoteEvent> release_all();

  uint8_t octave() const { return octave_; }
  // The note the key of `slot` plays at the current octave: "a" at the initial octave plays 60.
  uint8_t note_of(uint8_t slot) const;

 private:
  struct Slot {
    bool held = false;
    uint8_t note = 0;  // the note its press sent
  };

  std::array<Slot, computer_key_table.size()> slots_{};
  uint8_t octave_ = initial_octave;
};

}  // namespace drevolt
