#pragma once
#include <vector>

#include "src/expanded_note_events.h"

namespace vornikel {

// Every event an expansion yields, up to (not including) the first kind 255.
inline std::vector<PackedNoteEvent> collect(ExpandedNoteEvents expanded) {
  std::vector<PackedNoteEvent> events;
  for (PackedNoteEvent event = expanded.next(); event.kind() != PackedNoteEvent::kNoEvent; event = expanded.next()) {
    events.push_back(event);
  }
  return events;
}

inline std::vector<PackedNoteEvent> range_of(uint8_t kind, unsigned first, unsigned last) {
  std::vector<PackedNoteEvent> events;
  for (unsigned note = first; note <= last; ++note) events.emplace_back(kind, static_cast<uint8_t>(note), 0.0f);
  return events;
}

}  // namespace vornikel
