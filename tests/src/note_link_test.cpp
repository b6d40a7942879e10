/*
 * Tests what the editor and the audio thread share about notes: a set of held notes, and a locked
 * queue that one side pushes to and the other drains through a callback. A drain that cannot get
 * the lock plays nothing and keeps the events, so callers have to drain again later.
 */
#include "src/note_link.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vornikel {
namespace {

std::vector<PackedNoteEvent> drain(NoteQueue& queue) {
  std::vector<PackedNoteEvent> played;
  queue.drain([&](PackedNoteEvent event) { played.push_back(event); });
  return played;
}

TEST(HeldNotesTest, FlagsShowExactlyTheSetBits) {
  NoteLink link;
  link.held.set(0);
  // 64 is 0 modulo 64, so a set that mixed up its 64-bit halves would confuse these two notes.
  link.held.set(64);
  const std::array<bool, 128> flags = held_note_flags(link);
  for (size_t note = 0; note < flags.size(); ++note) {
    SCOPED_TRACE(note);
    EXPECT_EQ(flags[note], note == 0 || note == 64);
  }
}

TEST(HeldNotesTest, SetAndClearChangeOneBit) {
  HeldNotes held;
  for (const uint8_t note : {63, 64, 127}) held.set(note);
  held.clear(64);
  held.clear(5);  // not set: nothing changes
  EXPECT_TRUE(held.is_set(63));
  EXPECT_FALSE(held.is_set(64));
  EXPECT_TRUE(held.is_set(127));
}

TEST(HeldNotesTest, NotesFrom128OnNeverTouchTheSet) {
  NoteLink link;
  // Wrapped modulo 128 these would be notes 0, 64 and 127, and would show up as set flags.
  for (const uint8_t note : {128, 192, 255}) link.held.set(note);
  EXPECT_EQ(held_note_flags(link), (std::array<bool, 128>{}));
  link.held.set(0);
  link.held.set(64);
  // Wrapped, these two calls would clear notes 0 and 64, set just above.
  link.held.clear(128);
  link.held.clear(192);
  EXPECT_TRUE(link.held.is_set(0));
  EXPECT_TRUE(link.held.is_set(64));
}

TEST(NoteQueueTest, DrainPlaysEveryEventInOrderAndEmptiesTheQueue) {
  NoteQueue queue;
  std::vector<PackedNoteEvent> pushed;
  for (int i = 0; i < 200; ++i) {
    // Events 128 to 199 equal events 0 to 71, so merging or dropping repeats would fail the
    // comparison too.
    pushed.emplace_back(static_cast<uint8_t>(i % 2), static_cast<uint8_t>(i % 128), i % 2 ? 0.0f : 0.7f);
    queue.push(pushed.back());
  }
  EXPECT_EQ(drain(queue), pushed);
  EXPECT_TRUE(drain(queue).empty());
}

TEST(NoteQueueTest, DrainWhileTheEditorHoldsTheLockLeavesTheEventsForLater) {
  NoteQueue queue;
  queue.push({PackedNoteEvent::kNoteOn, 60, 0.7f});
  {
    const std::unique_lock held = queue.hold_lock();
    std::vector<PackedNoteEvent> played;
    // The audio thread only tries the lock: from another thread, as in a plug-in.
    std::thread([&] { played = drain(queue); }).join();
    EXPECT_TRUE(played.empty());
  }
  EXPECT_EQ(drain(queue), (std::vector<PackedNoteEvent>{{PackedNoteEvent::kNoteOn, 60, 0.7f}}));
}

// An editor pushing while the audio thread drains loses nothing and keeps the order.
TEST(NoteQueueTest, ConcurrentPushesAreAllDrainedInOrder) {
  constexpr int kEvents = 5000;
  NoteQueue queue;
  std::thread editor([&] {
    // The bits are just the running number, which makes a lost or swapped event visible below.
    for (int i = 0; i < kEvents; ++i) queue.push(PackedNoteEvent::from_bits(static_cast<uint64_t>(i)));
  });
  // One drain may find the lock taken or the queue empty, hence the loop; a lost event would keep
  // it from ending.
  std::vector<PackedNoteEvent> played;
  while (played.size() < kEvents) queue.drain([&](PackedNoteEvent event) { played.push_back(event); });
  editor.join();
  for (int i = 0; i < kEvents; ++i) ASSERT_EQ(played[static_cast<size_t>(i)].bits(), static_cast<uint64_t>(i));
}

}  // namespace
}  // namespace vornikel
