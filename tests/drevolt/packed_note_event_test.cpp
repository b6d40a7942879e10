/*
 * Checks that a note event packs into 64 bits and comes back unchanged, and that a default event
 * reads as no event.
 */
#include "drevolt/packed_note_event.h"

#include <gtest/gtest.h>

namespace drevolt {
namespace {

TEST(PackedNoteEventTest, FieldsSitInTheirBits) {
  const PackedNoteEvent event(PackedNoteEvent::kNoteOn, 60, 0.7f);
  // Note 60 is 0x3C in bits 8 to 15; the note-on kind sets no bits.
  EXPECT_EQ(event.bits(), 0x3F333333'00003C00u);  // 0.7f is 0x3F333333
  EXPECT_EQ(event.kind(), PackedNoteEvent::kNoteOn);
  EXPECT_EQ(event.note(), 60);
  EXPECT_EQ(event.velocity(), 0.7f);
  EXPECT_EQ(PackedNoteEvent::from_bits(event.bits()), event);
}

TEST(PackedNoteEventTest, DefaultIsNoEvent) {
  EXPECT_EQ(PackedNoteEvent().kind(), PackedNoteEvent::kNoEvent);
  EXPECT_EQ(PackedNoteEvent::none().kind(), PackedNoteEvent::kNoEvent);
}

}  // namespace
}  // namespace drevolt
