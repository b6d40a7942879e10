#pragma once
#include <mutex>
#include <vector>

#include "src/packed_note_event.h"

namespace vornikel {

// Notes played on the editor's keyboard, on their way to the audio thread. The mutex is the only
// lock the editor and the audio thread share, and the audio side only tries it.
class NoteQueue {
 public:
  static constexpr size_t kReservedEvents = 64;

  NoteQueue();

  // Editor thread: waits for the lock and appends. The locked section cannot throw: when the list
  // cannot grow, this one event is dropped (and logged) and the queue keeps working.
  void push(PackedNoteEvent event) noexcept;

  // Audio thread, once per block: when the lock is free, hands every queued event in order to
  // `play` (which must not throw) and empties the list, keeping its room. When the editor holds
  // the lock, returns at once; the events wait for a later block. Never allocates.
  template <typename Play>
  void drain(Play&& play) noexcept {
    const std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    for (const PackedNoteEvent event : events_) play(event);
    events_.clear();
  }

  // Editor thread: holds the lock as a push in progress does, for as long as the result lives.
  [[nodiscard]] std::unique_lock<std::mutex> hold_lock() { return std::unique_lock(mutex_); }

 private:
  std::mutex mutex_;
  std::vector<PackedNoteEvent> events_;
};

}  // namespace vornikel
