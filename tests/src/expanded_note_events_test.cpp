/*
 * Checks the small generator that turns one packed event into a sequence of note events, pulled
 * one by one with next(). A sequence is a single event, a range of notes or the set bits of a
 * sustain mask, and its end is marked by kNoEvent, which must then repeat for as long as the
 * caller keeps asking.
 */
#include "src/expanded_note_events.h"

#include <gtest/gtest.h>

#include "tests/src/collect_note_events.h"

namespace vornikel {
namespace {

constexpr uint8_t kOff = PackedNoteEvent::kNoteOff;
constexpr uint8_t kChoke = PackedNoteEvent::kChoke;

TEST(ExpandedNoteEventsTest, SingleYieldsItsEventOnceThenNothingForEver) {
  ExpandedNoteEvents expanded = ExpandedNoteEvents::single({PackedNoteEvent::kNoteOn, 60, 0.8f});
  EXPECT_EQ(expanded.next(), PackedNoteEvent(PackedNoteEvent::kNoteOn, 60, 0.8f));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(expanded.next().kind(), PackedNoteEvent::kNoEvent);
  EXPECT_EQ(ExpandedNoteEvents().next().kind(), PackedNoteEvent::kNoEvent);
}

TEST(ExpandedNoteEventsTest, RangesYieldEveryNoteRisingWithVelocityZero) {
  EXPECT_EQ(collect(ExpandedNoteEvents::release_range(0, 127)), range_of(kOff, 0, 127));
  EXPECT_EQ(collect(ExpandedNoteEvents::choke_range(60, 62)), range_of(kChoke, 60, 62));
  EXPECT_EQ(collect(ExpandedNoteEvents::release_range(64, 64)), range_of(kOff, 64, 64));
  // A first note above the last gives an empty range, not one that runs round.
  EXPECT_TRUE(collect(ExpandedNoteEvents::release_range(65, 64)).empty());
}

TEST(ExpandedNoteEventsTest, RangeEndingAt255StopsInsteadOfWrapping) {
  ExpandedNoteEvents expanded = ExpandedNoteEvents::release_range(253, 255);
  for (const PackedNoteEvent expected : range_of(kOff, 253, 255)) EXPECT_EQ(expanded.next(), expected);
  // After 255 an 8-bit note counter would return to 0. 258 further calls cover more than its 256
  // values, so a restarted range could not stay hidden.
  for (int i = 0; i < 258; ++i) ASSERT_EQ(expanded.next().kind(), PackedNoteEvent::kNoEvent);
}

TEST(ExpandedNoteEventsTest, ReleaseSustainedYieldsSetBitsInRisingNoteOrder) {
  // The first word holds notes 0 to 63 and the second 64 to 127, so bit 63 of the second word is
  // note 64 + 63 = 127.
  const std::array<uint64_t, 2> masks = {(uint64_t{1} << 63) | (uint64_t{1} << 3) | 1u, (uint64_t{1} << 63) | 1u};
  const std::vector<PackedNoteEvent> expected = {{kOff, 0, 0.0f}, {kOff, 3, 0.0f}, {kOff, 63, 0.0f},
                                                 {kOff, 64, 0.0f}, {kOff, 127, 0.0f}};
  EXPECT_EQ(collect(ExpandedNoteEvents::release_sustained(masks)), expected);
  EXPECT_TRUE(collect(ExpandedNoteEvents::release_sustained({0, 0})).empty());
}

}  // namespace
}  // namespace vornikel
