/*
 * Turns typed characters into note events. A press shifts the octave or marks a slot held and
 * returns a note-on; the releases free slots and return note-offs. Each slot keeps the note it
 * started, so an octave shift under a held key still ends the right note.
 */
#include "drevolt/computer_keyboard/computer_keyboard.h"

namespace drevolt {

namespace {

PackedNoteEvent note_off(uint8_t note) { return PackedNoteEvent(PackedNoteEvent::kNoteOff, note, 0.0f); }

}  // namespace

std::optional<PackedNoteEvent> ComputerKeyboard::press(char character) {
  if (character == octave_up_key) {
    if (octave_ < highest_octave) ++octave_;
    return std::nullopt;
  }
  if (character == octave_down_key) {
    if (octave_ > 0) --octave_;
    return std::nullopt;
  }
  const std::optional<uint8_t> slot = computer_key_slot(character);
  // A repeated press of a held key starts no second note.
  if (!slot || slots_[*slot].held) return std::nullopt;
  // At octave 4, 'd' (slot 4) gives 48 + 4 + 12 = 64.
  const uint8_t note = note_of(*slot);
  slots_[*slot] = Slot{true, note};
  return PackedNoteEvent(PackedNoteEvent::kNoteOn, note, velocity);
}

std::optional<PackedNoteEvent> ComputerKeyboard::release(char character) {
  const std::optional<uint8_t> slot = computer_key_slot(character);
  if (!slot || !slots_[*slot].held) return std::nullopt;
  slots_[*slot].held = false;
  return note_off(slots_[*slot].note);
}

// The octave's C sits one octave above octave times 12, so that octave 0 still plays note 12.
uint8_t ComputerKeyboard::note_of(uint8_t slot) const { return static_cast<uint8_t>(octave_ * 12 + slot + 12); }

// Empty when nothing is held.
std::vector<PackedNoteEvent> ComputerKeyboard::release_all() {
  std::vector<PackedNoteEvent> note_offs;
  for (Slot& slot : slots_) {
    if (!slot.held) continue;
    slot.held = false;
    note_offs.push_back(note_off(slot.note));
  }
  return note_offs;
}

}  // namespace drevolt
