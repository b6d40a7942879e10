#pragma once
#include <array>

#include "src/held_notes.h"
#include "src/note_queue.h"

namespace vornikel {

// Shared by the editor and the audio thread: the editor's notes in, the held keys out.
struct NoteLink {
  NoteQueue queue;
  HeldNotes held;
};

// Editor thread: entry n is true while note n holds a key down. The two words are read one after
// the other, so a note that changes in between may show its old state until the next call.
std::array<bool, 128> held_note_flags(const NoteLink& link);

}  // namespace vornikel
