/*
 * Keeps one bit per note in two atomic words, so changes to different notes in the same word
 * cannot overwrite each other.
 */
#include "src/held_notes.h"

namespace vornikel {
namespace {

constexpr uint8_t kNoteCount = 128;

// Note 70 is bit 6 of word 1.
uint64_t bit_of(uint8_t note) { return uint64_t{1} << (note % 64); }

}  // namespace

void HeldNotes::set(uint8_t note) {
  if (note < kNoteCount) words_[note / 64].fetch_or(bit_of(note), std::memory_order_seq_cst);
}

void HeldNotes::clear(uint8_t note) {
  if (note < kNoteCount) words_[note / 64].fetch_and(~bit_of(note), std::memory_order_seq_cst);
}

bool HeldNotes::is_set(uint8_t note) const {
  return note < kNoteCount && (words_[note / 64].load(std::memory_order_seq_cst) & bit_of(note)) != 0;
}

}  // namespace vornikel
