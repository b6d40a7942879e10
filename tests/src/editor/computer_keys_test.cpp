// The computer keyboard in the editor: present only under the standalone host, its notes pushed
// into the note queue, its letters on the on-screen keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/editor/editor_application.h"
#include "src/editor/editor_sources.h"
#include "src/editor/keyboard_key_labels.h"
#include "src/editor/vornikel_gui.h"
#include "tests/src/editor/editor_fixture.h"
#include "toolkit/headless/headless_runtime.h"

namespace {

using framework::HostApi;
using toolkit::PhysicalKey;
using vornikel::ComputerKey;
using vornikel::EditorMessage;
using vornikel::PackedNoteEvent;
using vornikel::ShellMessage;
using vornikel::VornikelGui;
using vornikel_test::drain_notes;
using vornikel_test::EditorFixture;

// The tests count semitones from the letter A. At the opening octave A is note 60, so J is 60 + 11
// = 71 and the semicolon is 60 + 16 = 76.
PackedNoteEvent note_on(uint8_t note) { return PackedNoteEvent(PackedNoteEvent::kNoteOn, note, 0.7f); }
PackedNoteEvent note_off(uint8_t note) { return PackedNoteEvent(PackedNoteEvent::kNoteOff, note, 0.0f); }

EditorMessage press(char character) { return ShellMessage{ComputerKey{ComputerKey::Press, character}}; }
EditorMessage release(char character) { return ShellMessage{ComputerKey{ComputerKey::Release, character}}; }
// Carries character 0 because it names no single key; the editor gets the same message when its
// window loses the focus.
EditorMessage release_all() { return ShellMessage{ComputerKey{ComputerKey::ReleaseAll, 0}}; }

// In piano order from the lowest key, so an index here is the semitone offset from A: K, at index
// 12, plays one octave above A.
const std::vector<std::string> kLetters{"A", "W", "S", "E", "D", "F", "T", "G", "Y",
                                        "H", "U", "J", "K", "O", "L", "P", ";", "'"};

// The letters among the texts a frame of the editor draws, sorted.
std::vector<std::string> drawn_letters(toolkit::HeadlessRuntime<VornikelGui, EditorMessage>& runtime) {
  // Duplicates are kept, so a letter drawn twice makes the comparison with the sorted list fail
  // just as a missing one does.
  std::vector<std::string> letters;
  for (const toolkit::TextRecord& text : runtime.draw().texts()) {
    if (std::find(kLetters.begin(), kLetters.end(), text.content) != kLetters.end()) letters.push_back(text.content);
  }
  std::sort(letters.begin(), letters.end());
  return letters;
}

std::vector<std::string> all_letters_sorted() {
  std::vector<std::string> letters = kLetters;
  std::sort(letters.begin(), letters.end());
  return letters;
}

class ComputerKeysUnderHost : public ::testing::TestWithParam<HostApi> {};

// With the browser closed the editor has three sources: tick, resize and left release. The
// standalone host adds the computer keys as a fourth.
TEST_P(ComputerKeysUnderHost, OnlyTheStandaloneHostHasTheKeyboardItsSourceAndItsLetters) {
  const bool standalone = GetParam() == HostApi::Standalone;
  EditorFixture fixture(GetParam());
  EXPECT_EQ(fixture.gui.computer_keyboard().has_value(), standalone);
  EXPECT_EQ(fixture.gui.subscription().sources().size(), standalone ? 4u : 3u);
  EXPECT_EQ(vornikel::keyboard_key_labels(fixture.gui.computer_keyboard()).size(), standalone ? 18u : 0u);

  // This runtime creates a second editor on the fixture's own handles, so a key pressed in the
  // runtime lands in the queue that the fixture drains.
  toolkit::HeadlessRuntime<VornikelGui, EditorMessage> runtime(
      vornikel::editor_application(fixture.handles, fixture.services()));
  EXPECT_EQ(drawn_letters(runtime), standalone ? all_letters_sorted() : std::vector<std::string>{});
  runtime.key_press(toolkit::LogicalKey::of("a"), PhysicalKey::KeyA, "a");
  const std::vector<PackedNoteEvent> played = drain_notes(*fixture.handles.note_link);
  EXPECT_EQ(played, standalone ? std::vector{note_on(60)} : std::vector<PackedNoteEvent>{});
}

// Messages go straight to update, past the subscription that would not produce them under these
// hosts, so the update itself has to cope with having no keyboard.
TEST(ComputerKeysInAPluginHost, AKeyMessageWithoutTheKeyboardIsIgnored) {
  for (HostApi api : {HostApi::Clap, HostApi::Vst3}) {
    EditorFixture fixture(api);
    fixture.gui.update(press('a'));
    fixture.gui.update(release('a'));
    fixture.gui.update(release_all());
    EXPECT_TRUE(drain_notes(*fixture.handles.note_link).empty());
    EXPECT_TRUE(fixture.host.calls().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(EachHostApi, ComputerKeysUnderHost,
                         ::testing::Values(HostApi::Clap, HostApi::Standalone, HostApi::Vst3));

class StandaloneComputerKeys : public ::testing::Test, public EditorFixture {
 public:
  StandaloneComputerKeys() : EditorFixture(HostApi::Standalone) {}
  // Reading empties the queue, so each call returns only what was pushed since the one before.
  std::vector<PackedNoteEvent> notes() { return drain_notes(*handles.note_link); }
};

// The note is tied to the key at press time. "x" raises the octave without pushing a note, yet
// releasing "a" still ends 60, not 72; only the next press plays 72. Computing the note anew at
// release would leave 60 sounding.
TEST_F(StandaloneComputerKeys, APressAndItsReleaseEndTheNoteItStartedAcrossAnOctaveChange) {
  gui.update(press('a'));
  gui.update(press('x'));
  gui.update(release('a'));
  gui.update(press('a'));
  EXPECT_EQ(notes(), (std::vector{note_on(60), note_off(60), note_on(72)}));
  EXPECT_TRUE(host.calls().empty());
}

// The editor's update drops the second press by itself, since no event filter runs here. The
// second release finds the key no longer held and pushes nothing.
TEST_F(StandaloneComputerKeys, ASecondPressWhileHeldSendsNothingAndItsReleaseOneNoteOff) {
  gui.update(press('j'));
  gui.update(press('j'));
  gui.update(release('j'));
  gui.update(release('j'));
  EXPECT_EQ(notes(), (std::vector{note_on(71), note_off(71)}));
}

// Slot order is the order of the keys on the piano, not of the presses: "k" (72) goes down before
// "a" (60), but 60 ends first. "w" was already released, so it gets no second note-off.
TEST_F(StandaloneComputerKeys, ReleaseAllEndsTheHeldKeysInSlotOrderAndWithNoneHeldPushesNothing) {
  gui.update(release_all());
  EXPECT_TRUE(notes().empty());
  gui.update(press('k'));
  gui.update(press('a'));
  gui.update(press('w'));
  gui.update(release('w'));
  // Three note-ons and the note-off of "w" make four. Counting them also drains them, which leaves
  // only the result of release_all for the next check.
  ASSERT_EQ(notes().size(), 4u);
  gui.update(release_all());
  EXPECT_EQ(notes(), (std::vector{note_off(60), note_off(72)}));
  gui.update(release_all());
  EXPECT_TRUE(notes().empty());
}

TEST(StandaloneEditorLifetime, ClosingEndsTheHeldComputerKeysWithTheOnScreenNotes) {
  EditorFixture fixture(HostApi::Standalone);
  {
    // Moving the editor into this block lets it be destroyed while the fixture, and with it the
    // note queue, is still there to read. The held notes have to survive the move for their
    // note-offs to arrive.
    VornikelGui moved = std::move(fixture.gui);
    moved.update(press('x'));
    moved.update(press('d'));
    moved.update(press('a'));
    // "a" is released before the close, so it must not get another note-off when the editor goes.
    moved.update(release('a'));
    moved.update(ShellMessage{vornikel::KeyboardNoteOn{64}});
    // Discards the note-ons and the note-off of "a", so what is read after the block was pushed by
    // the closing alone.
    drain_notes(*fixture.handles.note_link);
  }
  // The on-screen note 64 and "d" at octave 5 (note 76) each get their note-off.
  EXPECT_EQ(drain_notes(*fixture.handles.note_link), (std::vector{note_off(64), note_off(76)}));
}

// On-screen notes and computer keys are tracked apart. Both hold note 60 here, and closing sends
// two note-offs, one for each note-on, rather than merging them.
TEST(StandaloneEditorLifetime, AComputerKeyAndAnOnScreenKeyOnOneNoteGetAnOffEach) {
  EditorFixture fixture(HostApi::Standalone);
  {
    VornikelGui moved = std::move(fixture.gui);
    moved.update(press('a'));
    moved.update(ShellMessage{vornikel::KeyboardNoteOn{60}});
    drain_notes(*fixture.handles.note_link);
  }
  EXPECT_EQ(drain_notes(*fixture.handles.note_link), (std::vector{note_off(60), note_off(60)}));
}

// The window's keys through the editor's own source, as the standalone host's shell delivers them.
class StandaloneKeyEvents : public ::testing::Test {
 public:
  StandaloneKeyEvents() : runtime(vornikel::editor_application(fixture.handles, fixture.services())) {}
  std::vector<PackedNoteEvent> notes() { return drain_notes(*fixture.handles.note_link); }
  // The logical key and the text are "a" whatever the physical key is, so a test that gets another
  // note shows that the physical key alone decides.
  void press_key(PhysicalKey key, bool repeat = false) {
    runtime.key_press(toolkit::LogicalKey::of("a"), key, "a", repeat);
  }

  // Declared before the runtime because the runtime is built from its handles and services. It is
  // also destroyed after the runtime, which holds pointers to the fixture's host and clock.
  EditorFixture fixture{HostApi::Standalone};
  toolkit::HeadlessRuntime<VornikelGui, EditorMessage> runtime;
};

TEST_F(StandaloneKeyEvents, AHeldKeyPlaysOnceThroughItsRepeatsAndStopsAtItsRelease) {
  press_key(PhysicalKey::KeyA);
  press_key(PhysicalKey::KeyA, true);
  press_key(PhysicalKey::KeyA, true);
  runtime.key_release(PhysicalKey::KeyA);
  EXPECT_EQ(notes(), (std::vector{note_on(60), note_off(60)}));
}

// A release gets through the key filter even with Ctrl down, but no press started a note, so there
// is nothing to end.
TEST_F(StandaloneKeyEvents, CtrlAndAltPressesPlayNothingAndTheirReleasesEndNothing) {
  for (uint32_t modifier : {toolkit::Modifiers::ctrl_bit, toolkit::Modifiers::alt_bit}) {
    SCOPED_TRACE(modifier);
    runtime.set_modifiers(toolkit::Modifiers{modifier});
    press_key(PhysicalKey::KeyA);
    runtime.key_release(PhysicalKey::KeyA);
    runtime.set_modifiers({});
    EXPECT_TRUE(notes().empty());
  }
}

TEST_F(StandaloneKeyEvents, LosingTheFocusEndsTheHeldKeys) {
  press_key(PhysicalKey::KeyA);
  press_key(PhysicalKey::Semicolon);
  runtime.unfocus_window();
  EXPECT_EQ(notes(), (std::vector{note_on(60), note_on(76), note_off(60), note_off(76)}));
}

// An empty list of updates is the stronger check: no source turned these keys into a message at
// all, rather than the update ignoring one.
TEST_F(StandaloneKeyEvents, EscapeAndTheArrowsGiveNothingWhileTheBrowserIsClosed) {
  for (toolkit::NamedKey key : {toolkit::NamedKey::Escape, toolkit::NamedKey::ArrowUp, toolkit::NamedKey::ArrowDown,
                                toolkit::NamedKey::Enter}) {
    runtime.key_press(toolkit::LogicalKey::of(key), PhysicalKey::Unidentified);
  }
  EXPECT_TRUE(runtime.updates().empty());
  EXPECT_TRUE(notes().empty());
}

// Z lowers the octave, so the first label moves from 60 to 48 and the semicolon, at index 16, to
// 48 + 16 = 64. The characters stay on their keys, and all eighteen are still drawn.
TEST_F(StandaloneKeyEvents, TheLettersFollowTheOctave) {
  const std::vector<ambrisk::KeyLabel> at_four = vornikel::keyboard_key_labels(runtime.state().computer_keyboard());
  ASSERT_EQ(at_four.size(), 18u);
  EXPECT_EQ(at_four.front().note, 60);
  EXPECT_EQ(at_four.front().character, U'A');
  EXPECT_EQ(at_four.back().note, 77);
  EXPECT_EQ(at_four.back().character, U'\'');
  press_key(PhysicalKey::KeyZ);
  const std::vector<ambrisk::KeyLabel> at_three = vornikel::keyboard_key_labels(runtime.state().computer_keyboard());
  EXPECT_EQ(at_three.front().note, 48);
  EXPECT_EQ(at_three[16].note, 64);
  EXPECT_EQ(at_three[16].character, U';');
  EXPECT_EQ(drawn_letters(runtime), all_letters_sorted());
}

}  // namespace
