/*
 * Tests a computer keyboard that turns key presses and releases into note events. A key's slot and
 * the current octave give its note, and the keyboard remembers which note each held key started,
 * so a later release ends that note even if the octave has moved. Keys that start or end nothing
 * give an empty optional. Most tests start a new keyboard at octave 4, where 'a' is note 60.
 */
#include "drevolt/computer_keyboard/computer_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drevolt {
namespace {

// Expected events carry the keyboard's fixed velocity of 0.7 for a start and 0 for an end, so
// comparing them checks kind, note and velocity together.
PackedNoteEvent note_on(uint8_t note) { return PackedNoteEvent(PackedNoteEvent::kNoteOn, note, 0.7f); }
PackedNoteEvent note_off(uint8_t note) { return PackedNoteEvent(PackedNoteEvent::kNoteOff, note, 0.0f); }

// A keyboard moved from octave 4 to `octave` by its own octave keys.
ComputerKeyboard keyboard_at(uint8_t octave) {
  // Repeated presses without a release each move one octave. The argument must be within 0..8: the
  // octave stops at those ends, so a larger value would loop forever.
  ComputerKeyboard keyboard;
  while (keyboard.octave() < octave) keyboard.press(octave_up_key);
  while (keyboard.octave() > octave) keyboard.press(octave_down_key);
  return keyboard;
}

TEST(ComputerKeyTable, HomeRowPlaysWhiteKeysAndTheRowAboveBlackKeys) {
  // The position in this string is the slot, counted in semitones from 'a'. The table and the
  // reverse lookup are both checked against it, so they cannot drift apart.
  const std::string keys_in_slot_order = "awsedftgyhujkolp;'";
  ASSERT_EQ(keys_in_slot_order.size(), computer_key_table.size());
  for (uint8_t slot = 0; slot < keys_in_slot_order.size(); ++slot) {
    SCOPED_TRACE(keys_in_slot_order[slot]);
    EXPECT_EQ(computer_key_table[slot], keys_in_slot_order[slot]);
    EXPECT_EQ(computer_key_slot(keys_in_slot_order[slot]), slot);
  }
  // The explicit length of 16 brings the final NUL character into the string. The capital A shows
  // that the lookup does not fold case.
  for (char other : std::string("zxbcimnqrvA0 ,.\0", 16)) {
    SCOPED_TRACE(static_cast<int>(other));
    EXPECT_EQ(computer_key_slot(other), std::nullopt);
  }
}

TEST(ComputerKeyboard, StartsAtOctaveFourWithANoteOnAtTheKeyboardVelocity) {
  ComputerKeyboard keyboard;
  EXPECT_EQ(keyboard.octave(), 4);
  EXPECT_EQ(keyboard.press('a'), note_on(60));
  EXPECT_EQ(keyboard.release('a'), note_off(60));
}

TEST(ComputerKeyboard, NoteIsTwelveAboveOctaveTimesTwelvePlusSlot) {
  struct Case {
    uint8_t octave;
    char key;
    uint8_t note;
  };
  // Slot 17 is the quote key: at octave 8 it gives 8 × 12 + 12 + 17 = 125, so the highest
  // reachable note still fits below 128. At octave 0 'a' gives 12, the lowest.
  const Case cases[] = {{8, 'a', 108}, {8, '\'', 125}, {0, 'a', 12}, {0, '\'', 29}, {4, ';', 76}, {5, 'w', 73}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "octave " << int{c.octave} << " key " << c.key);
    ComputerKeyboard keyboard = keyboard_at(c.octave);
    // Stops the case here if the octave keys failed, so that a wrong octave is not reported as a
    // wrong note.
    ASSERT_EQ(keyboard.octave(), c.octave);
    EXPECT_EQ(keyboard.press(c.key), note_on(c.note));
  }
}

TEST(ComputerKeyboard, OctaveKeysStopAtTheEndsAndSendNothing) {
  ComputerKeyboard top = keyboard_at(8);
  // A press at the end of the range leaves the octave alone. Releasing an octave key is silent as
  // well, since no note was started by it.
  EXPECT_EQ(top.press(octave_up_key), std::nullopt);
  EXPECT_EQ(top.octave(), 8);
  EXPECT_EQ(top.release(octave_up_key), std::nullopt);

  ComputerKeyboard bottom = keyboard_at(0);
  EXPECT_EQ(bottom.press(octave_down_key), std::nullopt);
  EXPECT_EQ(bottom.octave(), 0);
  EXPECT_EQ(bottom.release(octave_down_key), std::nullopt);
}

TEST(ComputerKeyboard, AKeyHeldAcrossAnOctaveChangeEndsTheNoteItStarted) {
  ComputerKeyboard keyboard;
  ASSERT_EQ(keyboard.press('a'), note_on(60));
  EXPECT_EQ(keyboard.press(octave_up_key), std::nullopt);
  // The current octave is now 5, where 'a' would be 72. Ending that note would leave 60 sounding,
  // so the note stored at the press is used.
  EXPECT_EQ(keyboard.release('a'), note_off(60));
  EXPECT_EQ(keyboard.press('a'), note_on(72));
}

TEST(ComputerKeyboard, ASecondPressWhileHeldSendsNothingAndOneReleaseEndsTheNote) {
  ComputerKeyboard keyboard;
  ASSERT_EQ(keyboard.press('a'), note_on(60));
  // Holds are not counted: the repeated press is dropped, the first release ends the note, and the
  // next finds nothing held.
  EXPECT_EQ(keyboard.press('a'), std::nullopt);
  EXPECT_EQ(keyboard.release('a'), note_off(60));
  EXPECT_EQ(keyboard.release('a'), std::nullopt);
}

TEST(ComputerKeyboard, AReleaseWithoutItsPressSendsNothing) {
  // The editor's key filter takes no press with Ctrl or Alt held, but passes every release on.
  ComputerKeyboard keyboard;
  EXPECT_EQ(keyboard.release('a'), std::nullopt);
  // 'b' has no slot at all, unlike 'a', which has one that is not held; both must be ignored.
  EXPECT_EQ(keyboard.release('b'), std::nullopt);
  EXPECT_EQ(keyboard.press('a'), note_on(60));
}

TEST(ComputerKeyboard, KeysAreHeldIndependently) {
  ComputerKeyboard keyboard;
  ASSERT_EQ(keyboard.press('a'), note_on(60));
  ASSERT_EQ(keyboard.press('j'), note_on(71));
  // Releasing slot 11 must not touch slot 0, whose note is still held and is ended last.
  EXPECT_EQ(keyboard.release('j'), note_off(71));
  EXPECT_EQ(keyboard.press('j'), note_on(71));
  EXPECT_EQ(keyboard.release('a'), note_off(60));
}

TEST(ComputerKeyboard, ReleaseAllEndsEveryHeldNoteInSlotOrder) {
  ComputerKeyboard keyboard;
  // The keys go down as k, w, a with an octave change between, so neither press order nor one
  // common octave could give the expected list.
  ASSERT_EQ(keyboard.press('k'), note_on(72));
  keyboard.press(octave_down_key);
  ASSERT_EQ(keyboard.press('w'), note_on(49));
  ASSERT_EQ(keyboard.press('a'), note_on(48));
  // Slots 0, 1 and 12 come out in that order, each with the note it started: 48 and 49 from octave
  // 3, and 72 from octave 4.
  EXPECT_EQ(keyboard.release_all(), (std::vector{note_off(48), note_off(49), note_off(72)}));
  // The holds are cleared with the notes, so a late release cannot end a note twice. The octave is
  // not reset.
  EXPECT_EQ(keyboard.release('a'), std::nullopt);
  EXPECT_EQ(keyboard.release_all(), std::vector<PackedNoteEvent>{});
  EXPECT_EQ(keyboard.octave(), 3);
}

TEST(ComputerKeyboard, ReleaseAllWithNothingHeldSendsNothing) {
  ComputerKeyboard keyboard;
  EXPECT_EQ(keyboard.release_all(), std::vector<PackedNoteEvent>{});
  // A key already released must not be reported again.
  keyboard.press('a');
  keyboard.release('a');
  EXPECT_EQ(keyboard.release_all(), std::vector<PackedNoteEvent>{});
}

}  // namespace
}  // namespace drevolt
