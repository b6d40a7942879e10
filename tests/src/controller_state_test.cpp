/*
 * Feeds hand-built host events to a ControllerState and checks both results of each: the packed
 * note events that apply_event yields and the fields it leaves behind. Small builders make the
 * input, collect() drains the yielded events into a vector, and one() and range_of() make the
 * expected lists. The sustained bits link many of the cases: a release under a holding pedal sets
 * them, while pedal up, a new press, a choke and controllers 120 and 123 clear them. Steps within
 * a test share one state, so their order matters.
 */
#include "src/controller_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "tests/src/collect_note_events.h"
#include "tests/support/float_values.h"

namespace vornikel {
namespace {

using framework::HostNoteEvent;
using Kind = HostNoteEvent::Kind;

constexpr uint8_t kOn = PackedNoteEvent::kNoteOn;
constexpr uint8_t kOff = PackedNoteEvent::kNoteOff;
constexpr uint8_t kChoke = PackedNoteEvent::kChoke;
using test_support::kNaN;

HostNoteEvent note_event(Kind kind, int16_t key, float velocity = 0.0f) {
  HostNoteEvent event;
  event.kind = kind;
  event.key = key;
  event.value = velocity;
  return event;
}
HostNoteEvent note_on(int16_t key, float velocity = 0.8f) { return note_event(Kind::NoteOn, key, velocity); }
HostNoteEvent note_off(int16_t key) { return note_event(Kind::NoteOff, key); }
// Bend, pressure and controllers apply to the whole channel, so they carry no key.
HostNoteEvent value_event(Kind kind, float value) { return note_event(kind, HostNoteEvent::kNoKey, value); }
HostNoteEvent controller(uint8_t number, float value) {
  HostNoteEvent event = value_event(Kind::Controller, value);
  event.controller = number;
  return event;
}

// One bit per note in two 64-bit words: note 70 is bit 6 of word 1.
bool is_sustained(const ControllerState& state, unsigned note) { return (state.sustained[note / 64] >> (note % 64)) & 1; }

std::vector<PackedNoteEvent> one(uint8_t kind, uint8_t note, float velocity = 0.0f) { return {{kind, note, velocity}}; }

TEST(ControllerStateTest, StartValues) {
  const ControllerState state;
  EXPECT_EQ(state.sustained, (std::array<uint64_t, 2>{}));
  EXPECT_EQ(state.pitch_bend, 0.0f);
  EXPECT_EQ(state.mod_wheel, 0.0f);
  EXPECT_EQ(state.aftertouch, 0.0f);
  EXPECT_EQ(state.breath, 0.0f);
  // Expression starts fully open, unlike the other controller values, which start at 0.
  EXPECT_EQ(state.expression, 1.0f);
  EXPECT_FALSE(state.pedal_down);
  EXPECT_FALSE(state.pedal_latch);
  EXPECT_TRUE(state.pedal_holds);
}

// A value that is not a number leaves the stored value unchanged; others are clamped to 0..1.
TEST(ControllerStateTest, UnitValuesAreClampedAndNaNIsIgnored) {
  struct Case {
    const char* name;
    HostNoteEvent (*event)(float);
    // A pointer to the member lets one loop check a different field for each case.
    float ControllerState::*field;
  };
  const Case cases[] = {
      {"mod wheel", [](float v) { return controller(1, v); }, &ControllerState::mod_wheel},
      {"breath", [](float v) { return controller(2, v); }, &ControllerState::breath},
      {"expression", [](float v) { return controller(11, v); }, &ControllerState::expression},
      {"pressure", [](float v) { return value_event(Kind::ChannelPressure, v); }, &ControllerState::aftertouch},
  };
  // Applied in this order to one state: NaN comes right after 0.3 and must leave 0.3 standing, and
  // the 0.0 after 1.5 shows that the value can still fall.
  const std::pair<float, float> values[] = {{0.3f, 0.3f}, {kNaN, 0.3f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerState state;
    for (const auto& [value, expected] : values) {
      SCOPED_TRACE(value);
      EXPECT_TRUE(collect(state.apply_event(c.event(value))).empty());
      EXPECT_EQ(state.*c.field, expected);
    }
  }
}

TEST(ControllerStateTest, PitchBendMapsZeroHalfAndOneToMinusOneZeroAndPlusOne) {
  ControllerState state;
  // The mapping is 2v - 1 on a value clamped to 0..1, so 0.75 gives 0.5 and 2.0 gives 1. NaN
  // follows 1.0 and keeps its result.
  const std::pair<float, float> cases[] = {{0.0f, -1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}, {kNaN, 1.0f},
                                           {2.0f, 1.0f},  {-1.0f, -1.0f}, {0.75f, 0.5f}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    // The returned events are dropped here, so the state has to change in apply_event itself and
    // not while the events are drained.
    state.apply_event(value_event(Kind::PitchBend, value));
    EXPECT_EQ(state.pitch_bend, expected);
  }
}

TEST(ControllerStateTest, PedalCountsDownFromHalfAndTogglesTheLatchOncePerPress) {
  struct Step {
    float value;
    bool down;
    bool latch;
  };
  // The latch flips only when the pedal goes from up to down: 0.7 and 1.0 after 0.5 are the same
  // press, and 1.0 after 0.2 is a new one. NaN counts as up here instead of being ignored, so the
  // 0.9 after it is a press again.
  const Step steps[] = {{0.5f, true, true},   {0.7f, true, true},  {1.0f, true, true},   {0.49f, false, true},
                        {0.2f, false, true},  {1.0f, true, false}, {kNaN, false, false}, {0.9f, true, true}};
  ControllerState state;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.value);
    state.apply_event(controller(64, step.value));
    EXPECT_EQ(state.pedal_down, step.down);
    EXPECT_EQ(state.pedal_latch, step.latch);
  }
}

TEST(ControllerStateTest, NoteOnPressesWithItsVelocity) {
  ControllerState state;
  EXPECT_EQ(collect(state.apply_event(note_on(60, 0.8f))), one(kOn, 60, 0.8f));
}

// A note-on with velocity 0 (or below, or NaN) is a note-off, held by the pedal like one.
TEST(ControllerStateTest, NoteOnWithoutVelocityIsARelease) {
  for (const float velocity : {0.0f, -0.25f, kNaN}) {
    SCOPED_TRACE(velocity);
    ControllerState state;
    EXPECT_EQ(collect(state.apply_event(note_on(60, velocity))), one(kOff, 60));
    state.apply_event(controller(64, 1.0f));
    EXPECT_TRUE(collect(state.apply_event(note_on(61, velocity))).empty());
    // With the pedal down the release yields nothing and leaves a mark, just as a real note-off
    // does.
    EXPECT_TRUE(is_sustained(state, 61));
  }
}

TEST(ControllerStateTest, NoteOnWithoutNoteDoesNothing) {
  ControllerState state;
  // For a note-on, a missing key does not mean every key, as it does for a note-off or a choke.
  EXPECT_TRUE(collect(state.apply_event(note_on(HostNoteEvent::kNoKey))).empty());
}

TEST(ControllerStateTest, HeldPedalHoldsReleasesUntilItGoesUpThenReleasesThemRising) {
  ControllerState state;
  state.apply_event(controller(64, 1.0f));
  // The notes are out of order and reach into both words: 3 is in the first, 64 and 127 are the
  // ends of the second.
  for (const int16_t note : {70, 3, 64, 127}) {
    state.apply_event(note_on(note));
    EXPECT_TRUE(collect(state.apply_event(note_off(note))).empty());
    EXPECT_TRUE(is_sustained(state, static_cast<unsigned>(note)));
  }
  // Without clearing the mark, pedal up would release a key that is being played again.
  EXPECT_EQ(collect(state.apply_event(note_on(64))), one(kOn, 64, 0.8f));  // pressed anew: no longer held
  EXPECT_FALSE(is_sustained(state, 64));

  // Rising by note number, not in the order of release, and without 64, whose mark is gone.
  const std::vector<PackedNoteEvent> released = {{kOff, 3, 0.0f}, {kOff, 70, 0.0f}, {kOff, 127, 0.0f}};
  EXPECT_EQ(collect(state.apply_event(controller(64, 0.0f))), released);
  EXPECT_EQ(state.sustained, (std::array<uint64_t, 2>{}));
  EXPECT_FALSE(state.pedal_down);
}

TEST(ControllerStateTest, PedalHoldOffMovesThePedalButReleasesAtOnce) {
  ControllerState state;
  // The setting decides only whether releases are held; pedal position and latch still follow the
  // controller.
  state.pedal_holds = false;
  state.apply_event(controller(64, 1.0f));
  EXPECT_TRUE(state.pedal_down);
  EXPECT_TRUE(state.pedal_latch);
  EXPECT_EQ(collect(state.apply_event(note_off(60))), one(kOff, 60));
  EXPECT_EQ(state.sustained, (std::array<uint64_t, 2>{}));
}

TEST(ControllerStateTest, NoteOffWithoutNoteReleasesAllOrHoldsAllWhileThePedalHolds) {
  ControllerState state;
  EXPECT_EQ(collect(state.apply_event(note_off(HostNoteEvent::kNoKey))), range_of(kOff, 0, 127));
  state.apply_event(controller(64, 1.0f));
  EXPECT_TRUE(collect(state.apply_event(note_off(HostNoteEvent::kNoKey))).empty());
  // All 128 bits are set although no note was played, so the marks do not depend on which notes
  // sound.
  EXPECT_EQ(state.sustained, (std::array<uint64_t, 2>{~uint64_t{0}, ~uint64_t{0}}));
}

// All sound off and all notes off act at once even while the pedal holds notes, and forget them.
TEST(ControllerStateTest, AllSoundOffAndAllNotesOffIgnoreThePedal) {
  // Controller 120 chokes every note, while 123 gives ordinary releases.
  const std::pair<uint8_t, uint8_t> cases[] = {{120, kChoke}, {123, kOff}};
  for (const auto& [number, kind] : cases) {
    SCOPED_TRACE(number);
    ControllerState state;
    state.apply_event(controller(64, 1.0f));
    state.apply_event(note_off(60));
    EXPECT_EQ(collect(state.apply_event(controller(number, 0.0f))), range_of(kind, 0, 127));
    EXPECT_EQ(state.sustained, (std::array<uint64_t, 2>{}));
    // The pedal itself stays down; only the marks are gone, so raising it later releases nothing.
    EXPECT_TRUE(state.pedal_down);
    EXPECT_TRUE(collect(state.apply_event(controller(64, 0.0f))).empty());  // nothing left to release
  }
}

TEST(ControllerStateTest, ChokeActsAtOnceAndForgetsTheHeldMark) {
  ControllerState state;
  state.apply_event(controller(64, 1.0f));
  state.apply_event(note_off(60));
  state.apply_event(note_off(61));
  EXPECT_EQ(collect(state.apply_event(note_event(Kind::Choke, 60))), one(kChoke, 60));
  // A choke for one key clears that key's mark and leaves its neighbour held; one without a key
  // clears them all.
  EXPECT_FALSE(is_sustained(state, 60));
  EXPECT_TRUE(is_sustained(state, 61));
  EXPECT_EQ(collect(state.apply_event(note_event(Kind::Choke, HostNoteEvent::kNoKey))), range_of(kChoke, 0, 127));
  EXPECT_EQ(state.sustained, (std::array<uint64_t, 2>{}));
}

// The adapters drop such keys; should one arrive, it must not count as "no key" (release all).
TEST(ControllerStateTest, KeyOutsideTheNoteRangeDoesNothing) {
  // The keys are one past the last note, and a negative one other than kNoKey. The velocity of 0.8
  // keeps the note-on from being treated as a release.
  for (const Kind kind : {Kind::NoteOn, Kind::NoteOff, Kind::Choke}) {
    ControllerState state;
    EXPECT_TRUE(collect(state.apply_event(note_event(kind, 128, 0.8f))).empty());
    EXPECT_TRUE(collect(state.apply_event(note_event(kind, -2, 0.8f))).empty());
  }
}

TEST(ControllerStateTest, OtherControllersChangeNothing) {
  ControllerState state;
  // Puts the pedal down first, so that a reset to the start values would be noticed too.
  state.apply_event(controller(64, 1.0f));
  const ControllerState before = state;
  EXPECT_TRUE(collect(state.apply_event(controller(7, 0.3f))).empty());
  EXPECT_EQ(std::tie(state.sustained, state.mod_wheel, state.expression, state.pedal_down, state.pedal_latch),
            std::tie(before.sustained, before.mod_wheel, before.expression, before.pedal_down, before.pedal_latch));
}

TEST(ControllerStateTest, ClearForgetsThePedalButKeepsTheControllerValues) {
  ControllerState state;
  // Moves every value off its start; the pedal comes before the note-off, so that the release
  // leaves a mark for clear() to remove.
  for (const HostNoteEvent& event : {controller(1, 0.4f), controller(2, 0.3f), controller(11, 0.2f),
                                     value_event(Kind::ChannelPressure, 0.6f), value_event(Kind::PitchBend, 1.0f),
                                     controller(64, 1.0f), note_off(60)}) {
    state.apply_event(event);
  }
  state.pedal_holds = false;
  state.clear();
  EXPECT_EQ(state.sustained, (std::array<uint64_t, 2>{}));
  EXPECT_FALSE(state.pedal_down);
  EXPECT_FALSE(state.pedal_latch);
  // Set to false above, as the start value is true: clear() must leave this setting alone.
  EXPECT_FALSE(state.pedal_holds);
  EXPECT_EQ(state.mod_wheel, 0.4f);
  EXPECT_EQ(state.breath, 0.3f);
  EXPECT_EQ(state.expression, 0.2f);
  EXPECT_EQ(state.aftertouch, 0.6f);
  EXPECT_EQ(state.pitch_bend, 1.0f);
}

}  // namespace
}  // namespace vornikel
