/*
 * Builds a plain array of flags by asking the held-note set about each note from 0 to 127.
 */
#include "src/note_link.h"

namespace vornikel {

std::array<bool, 128> held_note_flags(const NoteLink& link) {
  std::array<bool, 128> flags{};
  for (size_t note = 0; note < flags.size(); ++note) flags[note] = link.held.is_set(static_cast<uint8_t>(note));
  return flags;
}

}  // namespace vornikel
