/*
 * Maps a contact, given by key and row, to the generator tones it feeds and the busbars they go
 * to. The three maps turn the key into a MIDI note from the section's lowest note, shift it by the
 * row's interval and let add_note look up the tone slot.
 */
#include "drevolt/synthesis/busbar/contact_maps.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "drevolt/synthesis/busbar/manual_sections.h"
#include "drevolt/synthesis/busbar/tone_generator_config.h"

namespace drevolt {

namespace {

void add_note(ContactTaps& taps, int32_t note, std::size_t busbar) {
  const auto slot = key_to_generator(kToneGeneratorConfig, note);
  // A note without a generator slot is left out, so a contact may end up with fewer taps or none.
  if (!slot) return;
  taps.add({1.0f, *slot, static_cast<uint8_t>(busbar)});
}

// Keys are section indices (at most 61), so the note fits easily.
int32_t note_of(int32_t lowest_note, std::size_t key) { return lowest_note + static_cast<int32_t>(key); }

}  // namespace

ContactTaps key_contacts(std::size_t key, std::size_t row) {
  const int32_t n = note_of(ContinentalManual::kLowestNote, key);
  ContactTaps taps;
  switch (row) {
    case 0: add_note(taps, n - 12, 0); break;
    case 1: add_note(taps, n, 1); break;
    case 2: add_note(taps, n + 12, 2); break;
    default: {
      constexpr std::array<int32_t, 4> kMixture = {19, 24, 28, 36};
      // Four tones fill ContactTaps exactly; a fifth would be dropped by add(). Key 0 (note 36)
      // gives notes 55, 60, 64 and 72.
      for (std::size_t i = 0; i < kMixture.size(); ++i) add_note(taps, n + kMixture[i], 3 + i);
    }
  }
  return taps;
}

ContactTaps compact_manual_contacts(std::size_t key, std::size_t row) {
  constexpr std::array<int32_t, 3> kFootage = {-12, 0, 12};
  constexpr std::size_t kKeysPerGroup = 12;
  constexpr std::size_t kLastGroup = 3;  // the top C joins the fourth group
  const std::size_t r = std::min<std::size_t>(row, kFootage.size() - 1);
  // Key 48 divides to group 4 and is held at 3, so in row 1 it lands on busbar 4 * 1 + 3 = 7.
  const std::size_t group = std::min(key / kKeysPerGroup, kLastGroup);
  ContactTaps taps;
  add_note(taps, note_of(CompactManual::kLowestNote, key) + kFootage[r], 4 * r + group);
  return taps;
}

ContactTaps compact_bass_contacts(std::size_t key, std::size_t /*row*/) {
  ContactTaps taps;
  add_note(taps, note_of(CompactBass::kLowestNote, key), 0);
  return taps;
}

}  // namespace drevolt
