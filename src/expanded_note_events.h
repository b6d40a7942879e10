#pragma once
#include <array>
#include <cstdint>

#include "src/packed_note_event.h"

namespace vornikel {

// The note events one host event turns into, generated one at a time so that an all-notes range
// costs a few bytes on the stack instead of a stored list. Audio thread.
class ExpandedNoteEvents {
 public:
  // Nothing pending.
  ExpandedNoteEvents() = default;
  static ExpandedNoteEvents single(PackedNoteEvent event);
  // Note-offs (velocity 0) for first..last inclusive, rising.
  static ExpandedNoteEvents release_range(uint8_t first, uint8_t last);
  // Chokes (velocity 0) for first..last inclusive, rising.
  static ExpandedNoteEvents choke_range(uint8_t first, uint8_t last);
  // A note-off for every set bit (notes 0..63 in the first word, 64..127 in the second), rising.
  static ExpandedNoteEvents release_sustained(std::array<uint64_t, 2> masks);

  // The next event; kind 255 after the last one, and from then on.
  PackedNoteEvent next();

 private:
  enum class Shape : uint8_t { Single, ReleaseRange, ChokeRange, ReleaseSustained };
  PackedNoteEvent next_in_range(uint8_t kind);
  PackedNoteEvent next_sustained();

  Shape shape_ = Shape::Single;
  PackedNoteEvent pending_ = PackedNoteEvent::none();  // Single
  uint8_t first_ = 0;                                  // ranges
  uint8_t last_ = 0;
  bool exhausted_ = false;
  std::array<uint64_t, 2> masks_{};  // ReleaseSustained
};

}  // namespace vornikel
