/*
 * Maps notes to organ keys and keeps the sections, the slots and the held-note set in step.
 * note_on stores the key it pressed in the note's slot, and note_off releases what the slot says
 * instead of routing again. A change of model or octave while a note is down therefore still
 * releases the right key.
 */
#include "src/key_routing.h"

#include <algorithm>

namespace vornikel {
namespace {

constexpr int kMaxOctaveShift = 2;
constexpr int kBassLowestNote = 36;  // Compact bass: 12 keys
constexpr int kBassKeys = 12;
constexpr int kCompactLowestNote = 48;  // Compact manual: 49 keys
constexpr int kCompactKeys = 49;
constexpr int kContinentalLowestNote = 36;  // Continental manual: 61 keys
constexpr int kContinentalKeys = 61;

KeySlot key_at(uint8_t model, uint8_t section, int key) { return {model, section, static_cast<uint64_t>(key)}; }

}  // namespace

std::optional<KeySlot> route_note(uint8_t note, const RoutingChoice& choice) {
  // Note 60 at octave 1 becomes 72: key 24 of the Compact manual or key 36 of the Continental.
  const int shifted = note + 12 * std::clamp(choice.octave, -kMaxOctaveShift, kMaxOctaveShift);
  if (choice.model == drevolt::OrganModel::Compact) {
    if (const int key = shifted - kBassLowestNote; key >= 0 && key < kBassKeys) {
      return key_at(KeySlot::kCompact, KeySlot::kBass, key);
    }
    if (const int key = shifted - kCompactLowestNote; key >= 0 && key < kCompactKeys) {
      return key_at(KeySlot::kCompact, KeySlot::kManual, key);
    }
    return std::nullopt;
  }
  if (const int key = shifted - kContinentalLowestNote; key >= 0 && key < kContinentalKeys) {
    return key_at(KeySlot::kContinental, KeySlot::kManual, key);
  }
  return std::nullopt;
}

void note_on(const KeyRouting& routing, const RoutingChoice& choice, uint8_t note, float velocity) {
  // Routed before anything is released, so a note without a key leaves an earlier press of it
  // alone.
  const std::optional<KeySlot> target = route_note(note, choice);
  if (!target) return;
  note_off(routing, note);  // a note pressed again releases its key first: the contacts restart
  if (note < kKeySlotCount) routing.slots[note] = *target;
  routing.sections.press(*target, velocity);
  routing.held.set(note);
}

void note_off(const KeyRouting& routing, uint8_t note) {
  if (note >= kKeySlotCount) return;
  const KeySlot old = routing.slots[note];
  // Must be emptied before the search below, which would otherwise find this note's own slot and
  // never release the key.
  routing.slots[note] = KeySlot{};
  // Two notes can press one key (60 at octave 0 and 48 at +1): the key stays down for the other.
  const bool still_held = std::ranges::find(routing.slots, old) != routing.slots.end();
  // A note that held nothing has a free slot, and there is no key to release.
  if (!old.is_free() && !still_held) routing.sections.release(old);
  routing.held.clear(note);
}

void free_key_slots(KeySlots& slots, HeldNotes& held) {
  for (size_t note = 0; note < slots.size(); ++note) {
    if (slots[note].is_free()) continue;
    // With the slot free, a later note_off for this note sends no release.
    slots[note] = KeySlot{};
    held.clear(static_cast<uint8_t>(note));
  }
}

}  // namespace vornikel
