#include "src/note_queue.h"

#include "framework/logging/logger.h"

namespace vornikel {

NoteQueue::NoteQueue() { events_.reserve(kReservedEvents); }

void NoteQueue::push(PackedNoteEvent event) noexcept {
  bool stored = false;
  {
    const std::lock_guard lock(mutex_);
    try {
      events_.push_back(event);  // on failure the list stays as it was
      stored = true;
    } catch (...) {
    }
  }
  if (!stored) framework::log::warn("note_queue", "out of memory: an editor note was dropped");
}

}  // namespace vornikel
