#pragma once
#include <cstdint>
#include <optional>

#include "drevolt/sound/organ_enums.h"
#include "src/held_notes.h"
#include "src/key_slot.h"
#include "src/section_keys.h"

namespace vornikel {

// The "model" and "octave" values, read at the moment of each note.
struct RoutingChoice {
  drevolt::OrganModel model = drevolt::OrganModel::Continental;
  int octave = 0;
};

// What the key routing works on: the 128 slots, the editor's held-note set, the sections.
struct KeyRouting {
  KeySlots& slots;
  HeldNotes& held;
  SectionKeys& sections;
};

// The key a note plays under the model and octave shift (clamped to -2..2), or none when the
// shifted note lies outside the model's sections.
std::optional<KeySlot> route_note(uint8_t note, const RoutingChoice& choice);

// Presses the note's key (releasing what the note held before). A note without a key changes
// nothing at all. Audio thread.
void note_on(const KeyRouting& routing, const RoutingChoice& choice, uint8_t note, float velocity);
// Frees the note's slot and releases its key unless another note still holds that key; the
// note's held bit is cleared either way. Notes 128 and above are ignored. Audio thread.
void note_off(const KeyRouting& routing, uint8_t note);
// Frees every slot, clearing the held bit of each note that held a key; releases nothing.
void free_key_slots(KeySlots& slots, HeldNotes& held);

}  // namespace vornikel
