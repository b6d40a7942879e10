/*
 * Sends notes to the note link's queue and counts, per note, the note-ons still unmatched, so that
 * the destructor can end them. Both note methods go through push, which keeps queue and counts in
 * step.
 */
#include "src/editor/sounding_notes.h"

#include <utility>

#include "src/packed_note_event.h"

namespace vornikel {

namespace {

constexpr float kKeyVelocity = 0.7f;

}  // namespace

SoundingNotes::SoundingNotes(SoundingNotes&& other) noexcept
    : link_(std::exchange(other.link_, nullptr)), ons_(std::exchange(other.ons_, {})) {}

// Sends one note-off per unmatched note-on: two ons and one off for note 60 leave one to send.
SoundingNotes::~SoundingNotes() {
  if (!link_) return;
  for (size_t note = 0; note < ons_.size(); ++note) {
    for (uint16_t i = 0; i < ons_[note]; ++i) {
      link_->queue.push(PackedNoteEvent(PackedNoteEvent::kNoteOff, static_cast<uint8_t>(note), 0.0f));
    }
  }
}

void SoundingNotes::note_on(uint8_t note) { push(PackedNoteEvent(PackedNoteEvent::kNoteOn, note, kKeyVelocity)); }

void SoundingNotes::note_off(uint8_t note) { push(PackedNoteEvent(PackedNoteEvent::kNoteOff, note, 0.0f)); }

void SoundingNotes::push(PackedNoteEvent event) {
  link_->queue.push(event);
  const uint8_t note = event.note();
  // Notes from 128 up are queued but not counted, as the array has no slot for them.
  if (note >= ons_.size()) return;
  if (event.kind() == PackedNoteEvent::kNoteOn && ons_[note] < UINT16_MAX) ++ons_[note];
  // A surplus note-off is still queued, but the count stays at 0 instead of wrapping to 65535.
  if (event.kind() == PackedNoteEvent::kNoteOff && ons_[note] > 0) --ons_[note];
}

}  // namespace vornikel
