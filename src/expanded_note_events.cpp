/*
 * Produces the note events of one host event on demand. A factory function stores the shape and
 * its few bytes of state, and each next() takes one event out of that state until only the none
 * event is left. Reading therefore uses the object up, and a second pass needs a new one.
 */
#include "src/expanded_note_events.h"

#include <bit>
#include <cstddef>

namespace vornikel {

ExpandedNoteEvents ExpandedNoteEvents::single(PackedNoteEvent event) {
  ExpandedNoteEvents events;
  events.pending_ = event;
  return events;
}

ExpandedNoteEvents ExpandedNoteEvents::release_range(uint8_t first, uint8_t last) {
  ExpandedNoteEvents events;
  events.shape_ = Shape::ReleaseRange;
  events.first_ = first;
  events.last_ = last;
  return events;
}

ExpandedNoteEvents ExpandedNoteEvents::choke_range(uint8_t first, uint8_t last) {
  ExpandedNoteEvents events = release_range(first, last);
  events.shape_ = Shape::ChokeRange;
  return events;
}

ExpandedNoteEvents ExpandedNoteEvents::release_sustained(std::array<uint64_t, 2> masks) {
  ExpandedNoteEvents events;
  events.shape_ = Shape::ReleaseSustained;
  events.masks_ = masks;
  return events;
}

PackedNoteEvent ExpandedNoteEvents::next() {
  switch (shape_) {
    case Shape::Single: {
      // Emptying pending_ makes the following call return none; a default-built object starts in
      // that state.
      const PackedNoteEvent event = pending_;
      pending_ = PackedNoteEvent::none();
      return event;
    }
    case Shape::ReleaseRange:
      return next_in_range(PackedNoteEvent::kNoteOff);
    case Shape::ChokeRange:
      return next_in_range(PackedNoteEvent::kChoke);
    case Shape::ReleaseSustained:
      return next_sustained();
  }
  return PackedNoteEvent::none();
}

PackedNoteEvent ExpandedNoteEvents::next_in_range(uint8_t kind) {
  // Covers a range given in reverse as well as one already walked through: for 60..61, first_ ends
  // at 62.
  if (exhausted_ || first_ > last_) return PackedNoteEvent::none();
  const uint8_t note = first_;
  // A range that reaches 255 ends there instead of wrapping to 0.
  if (note == 255) {
    exhausted_ = true;
  } else {
    first_ = static_cast<uint8_t>(note + 1);
  }
  return {kind, note, 0.0f};
}

PackedNoteEvent ExpandedNoteEvents::next_sustained() {
  for (size_t word = 0; word < masks_.size(); ++word) {
    if (masks_[word] == 0) continue;
    const int bit = std::countr_zero(masks_[word]);
    // Clears the lowest set bit, so the next call finds the one above: 0b1010 yields bit 1, then
    // bit 3.
    masks_[word] &= masks_[word] - 1;
    // Bit 3 of word 1 is note 67.
    return {PackedNoteEvent::kNoteOff, static_cast<uint8_t>(word * 64 + static_cast<size_t>(bit)), 0.0f};
  }
  return PackedNoteEvent::none();
}

}  // namespace vornikel
