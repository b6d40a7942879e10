#pragma once
// The notes the editor has sent on and not yet off. Destroying the record sends the missing
// note-offs, so closing the editor with a key held leaves no note hanging. Moving it moves that
// duty. Window thread.
#include <array>
#include <cstdint>
#include <memory>

#include "src/note_link.h"
#include "src/packed_note_event.h"

namespace vornikel {

class SoundingNotes {
 public:
  explicit SoundingNotes(std::shared_ptr<NoteLink> link) : link_(std::move(link)) {}
  ~SoundingNotes();
  SoundingNotes(SoundingNotes&& other) noexcept;
  SoundingNotes& operator=(SoundingNotes&&) = delete;
  SoundingNotes(const SoundingNotes&) = delete;
  SoundingNotes& operator=(const SoundingNotes&) = delete;

  // Pushes a note-on at velocity 0.7.
  void note_on(uint8_t note);
  // Pushes a note-off.
  void note_off(uint8_t note);
  // Pushes a note-on or note-off made elsewhere (the computer keyboard's), counted as those above.
  void push(PackedNoteEvent event);

 private:
  std::shared_ptr<NoteLink> link_;  // null once moved from
  std::array<uint16_t, 128> ons_{};  // note-ons not yet matched by a note-off
};

}  // namespace vornikel
