/*
 * Drives the editor's state without a window: the tests pass messages to update(), call tick() for
 * the periodic refresh, and read the result back from the state, the recorded host calls, the
 * parameters and the note queue. The host, clock and clipboard come from the shared fixture, so a
 * test can fail a copy or move time by exact amounts. Changes made on the host or audio side show
 * in the state after the next tick, so a test that sets a value directly must tick before it
 * looks.
 */
#include "src/editor/vornikel_gui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "src/editor/param_change_list.h"
#include "tests/support/editor/test_parameters.h"
#include "tests/src/editor/editor_fixture.h"

namespace {

using namespace std::chrono_literals;
using test_support::GestureCall;
using vornikel::PackedNoteEvent;
using vornikel_test::drain_notes;
using vornikel_test::EditorFixture;

// GoogleTest builds a new object for each TEST_F, so the state, clock and recorded calls of one
// test never reach the next.
class EditorUpdate : public ::testing::Test, public EditorFixture {};

TEST_F(EditorUpdate, StartsOnTheOrganPageWithNothingShown) {
  EXPECT_EQ(gui.status(), std::nullopt);
  EXPECT_FALSE(gui.notice().has_value());
  EXPECT_TRUE(gui.is_continental());
  EXPECT_FALSE(gui.preset_modified());
  EXPECT_EQ(gui.pending_preset(), vornikel::kNoPendingPreset);
  EXPECT_EQ(gui.keyboard_range(), (std::pair<uint8_t, uint8_t>{36, 96}));
  EXPECT_EQ(gui.keyboard_height(), 48.0f);
}

TEST_F(EditorUpdate, CopySucceedingShowsCopiedUntilTheFirstTickAtItsDeadline) {
  gui.update(vornikel::CopyPreset{});
  ASSERT_TRUE(gui.status().has_value());
  EXPECT_EQ(gui.status()->text, "Copied");
  EXPECT_FALSE(gui.status()->error);
  EXPECT_FALSE(gui.notice().has_value());
  EXPECT_TRUE(host.calls().empty());
  // The status lasts 1500 ms. A tick at 1499 keeps it and a tick at exactly 1500 removes it, so
  // the deadline itself already counts as expired.
  clock.advance(1499ms);
  tick();
  EXPECT_TRUE(gui.status().has_value());
  clock.advance(1ms);
  tick();
  EXPECT_FALSE(gui.status().has_value());
}

TEST_F(EditorUpdate, CopyFailingShowsTheShortStatusAndTheNoticeWithTheReason) {
  clipboard->copy_error = drevolt::TextError{"clipboard open failed: no display"};
  // Taken before the update, because both deadlines count from the time of the message. The test
  // clock stands still in between, which allows exact comparison.
  const toolkit::TimePoint start = clock.now();
  gui.update(vornikel::CopyPreset{});
  ASSERT_TRUE(gui.status().has_value());
  EXPECT_EQ(gui.status()->text, "Copy failed");
  EXPECT_TRUE(gui.status()->error);
  EXPECT_EQ(gui.status()->deadline, start + 1500ms);
  ASSERT_TRUE(gui.notice().has_value());
  EXPECT_EQ(gui.notice()->text, "Copy failed: clipboard open failed: no display");
  EXPECT_EQ(gui.notice()->deadline, start + 4s);
}

TEST_F(EditorUpdate, PasteFailingMakesNoGestureAndItsNoticeOutlivesTheStatus) {
  clipboard->paste_error = drevolt::TextError{"the clipboard is empty"};
  const toolkit::TimePoint start = clock.now();
  gui.update(vornikel::PastePreset{});
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(params().preset_applied.load(), 0);
  ASSERT_TRUE(gui.status().has_value());
  EXPECT_EQ(gui.status()->text, "Paste failed");
  EXPECT_TRUE(gui.status()->error);
  ASSERT_TRUE(gui.notice().has_value());
  EXPECT_EQ(gui.notice()->text, "Paste failed: the clipboard is empty");
  clock.set(start + 1500ms);
  tick();
  EXPECT_FALSE(gui.status().has_value());
  // Status and notice run on separate deadlines, 1.5 s and 4 s, so clearing the first must leave
  // the second in place.
  EXPECT_TRUE(gui.notice()->shown_at(clock.now()));
  clock.set(start + 4s);
  // No tick comes before this check: shown_at() itself compares the given time with the deadline,
  // and 4 s exactly is already too late.
  EXPECT_FALSE(gui.notice()->shown_at(clock.now()));
}

TEST_F(EditorUpdate, PasteSucceedingAppliesEveryChangeAsOneGestureModelFirstAndLeavesThePreset) {
  gui.update(vornikel::PastePreset{});
  const std::vector<GestureCall>& calls = host.calls();
  ASSERT_FALSE(calls.empty());
  ASSERT_EQ(calls.size() % 3, 0u);
  EXPECT_EQ(calls.front().parameter, &params().model);
  // The calls come in threes, Begin, Set and End on the same parameter, so the loop steps by 3 and
  // each parameter's gesture closes before the next one opens.
  for (size_t i = 0; i < calls.size(); i += 3) {
    EXPECT_EQ(calls[i].kind, GestureCall::Begin) << i;
    EXPECT_EQ(calls[i + 1].kind, GestureCall::Set) << i;
    EXPECT_EQ(calls[i + 2].kind, GestureCall::End) << i;
    EXPECT_EQ(calls[i].parameter, calls[i + 1].parameter);
    EXPECT_EQ(calls[i].parameter, calls[i + 2].parameter);
    EXPECT_NE(calls[i].parameter, &params().preset) << i;
  }
  // Counts the paste as a whole: it rises by one however many parameters were written.
  EXPECT_EQ(params().preset_applied.load(), 1);
  ASSERT_TRUE(gui.status().has_value());
  EXPECT_EQ(gui.status()->text, "Pasted");
  EXPECT_FALSE(gui.status()->error);
}

TEST_F(EditorUpdate, ALoadedPresetStaysPendingUntilThePresetParameterReadsIt) {
  gui.load_factory_preset(12);
  EXPECT_EQ(params().preset.value(), 12);
  EXPECT_EQ(params().preset_applied.load(), 1);
  EXPECT_EQ(host.calls().back().parameter, &params().preset);
  // The host has not taken the preset yet.
  test_support::set_values(params().preset, 0.0f, 0.0f);
  // Five ticks stay well within the wait of 30, so the preset must still be pending here because
  // of the parameter's value and not the tick count.
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(gui.pending_preset(), 12);
  test_support::set_values(params().preset, params().preset.normalize(12.0f), params().preset.normalize(12.0f));
  tick();
  EXPECT_EQ(gui.pending_preset(), vornikel::kNoPendingPreset);
}

TEST_F(EditorUpdate, ALoadedPresetTheHostNeverReportsIsDroppedOnTheThirtyFirstTick) {
  gui.load_factory_preset(12);
  test_support::set_values(params().preset, 0.0f, 0.0f);
  // The 30th tick still keeps the pending preset and the 31st gives it up, so a host that never
  // reports it cannot leave it pending for good.
  for (int i = 0; i < 30; ++i) tick();
  EXPECT_EQ(gui.pending_preset(), 12);
  tick();
  EXPECT_EQ(gui.pending_preset(), vornikel::kNoPendingPreset);
}

TEST_F(EditorUpdate, TicksMirrorTheModelHeldNotesAndTheModifiedMark) {
  tick();
  EXPECT_FALSE(gui.preset_modified());
  // Set directly on the shared link, as the audio side would, so the flag can reach the editor
  // only through the tick.
  handles.note_link->held.set(60);
  test_support::set_values(params().model, 1.0f, 1.0f);
  tick();
  EXPECT_TRUE(gui.held_note_flags()[60]);
  EXPECT_FALSE(gui.is_continental());
  EXPECT_TRUE(gui.preset_modified());
  // Mirroring must stay one way. Sending these values back would turn a host change into a user
  // edit.
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(EditorUpdate, PresetZeroCountsAsInit) {
  test_support::set_values(params().preset, 0.0f, 0.0f);
  EXPECT_EQ(vornikel::current_preset_index(params()), 0);
  tick();
  EXPECT_FALSE(gui.preset_modified());
}

TEST_F(EditorUpdate, SetModelIsOneGestureOnTheModel) {
  gui.update(vornikel::SetModel{1});
  ASSERT_EQ(host.calls().size(), 3u);
  // The middle call of Begin, Set, End. It carries the normalized value, which for model 1 is 1.0.
  EXPECT_EQ(host.calls()[1], (GestureCall{GestureCall::Set, &params().model, 1.0f}));
  EXPECT_EQ(params().model.value(), 1);
}

TEST_F(EditorUpdate, SelectPageTakesThePage) {
  gui.update(vornikel::SelectPage{1});
  EXPECT_EQ(gui.page(), 1u);
  gui.update(vornikel::SelectPage{0});
  EXPECT_EQ(gui.page(), 0u);
}

TEST_F(EditorUpdate, TwoNoteOnsForOneNotePushTwoEvents) {
  gui.update(vornikel::ShellMessage{vornikel::KeyboardNoteOn{60}});
  gui.update(vornikel::ShellMessage{vornikel::KeyboardNoteOn{60}});
  gui.update(vornikel::ShellMessage{vornikel::KeyboardNoteOff{60}});
  const std::vector<PackedNoteEvent> events = drain_notes(*handles.note_link);
  // A repeated note-on is passed on, not merged with the first, while the single note-off gives
  // one event.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], PackedNoteEvent(PackedNoteEvent::kNoteOn, 60, 0.7f));
  EXPECT_EQ(events[1], PackedNoteEvent(PackedNoteEvent::kNoteOn, 60, 0.7f));
  EXPECT_EQ(events[2], PackedNoteEvent(PackedNoteEvent::kNoteOff, 60, 0.0f));
}

TEST(EditorLifetime, DroppingTheStateReleasesTheNotesStillHeld) {
  EditorFixture fixture;
  {
    // The inner block ends the life of the moved state while the fixture's queue lives on to be
    // read.
    vornikel::VornikelGui moved = std::move(fixture.gui);
    moved.update(vornikel::ShellMessage{vornikel::KeyboardNoteOn{60}});
    moved.update(vornikel::ShellMessage{vornikel::KeyboardNoteOn{64}});
    moved.update(vornikel::ShellMessage{vornikel::KeyboardNoteOn{67}});
    moved.update(vornikel::ShellMessage{vornikel::KeyboardNoteOff{67}});
    // Empties the queue of the three note-ons and the note-off for 67, so whatever is found after
    // the block was pushed by the destruction.
    drain_notes(*fixture.handles.note_link);
  }
  const std::vector<PackedNoteEvent> events = drain_notes(*fixture.handles.note_link);
  // Note 67 was released before, so only 60 and 64 are left to release, lowest first.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], PackedNoteEvent(PackedNoteEvent::kNoteOff, 60, 0.0f));
  EXPECT_EQ(events[1], PackedNoteEvent(PackedNoteEvent::kNoteOff, 64, 0.0f));
}

TEST_F(EditorUpdate, AGestureWhoseControlVanishedIsEndedAtTheLeftRelease) {
  framework::FloatParameter& drawbar = params().sliders[0].slider;
  gui.update(ambrisk::ParamEdit::begin(drawbar));
  gui.update(ambrisk::ParamEdit::set(drawbar, 0.25f));
  // The host switches the model: the drawbar is gone and never sends its end.
  test_support::set_values(params().model, 1.0f, 1.0f);
  tick();
  // Forgets the Begin and Set already recorded, so that the End sent by the release stands alone.
  host.clear();
  left_release();
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0], (GestureCall{GestureCall::End, &drawbar, 0.0f}));
  EXPECT_TRUE(gui.open_gestures().empty());
  host.clear();
  // The first release emptied the list of open gestures, so a second must not send another End.
  left_release();
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(EditorUpdate, AGestureEndedByItsControlIsNotEndedAgainAtTheRelease) {
  framework::FloatParameter& drawbar = params().sliders[1].slider;
  gui.update(ambrisk::ParamEdit::begin(drawbar));
  // The control's own End takes the gesture off the open list, which leaves nothing for the
  // release to close.
  gui.update(ambrisk::ParamEdit::end(drawbar));
  host.clear();
  left_release();
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(EditorUpdate, AResizeIsRememberedInTheSizeRecord) {
  // The message carries no size, so the host's window must have its new size before the message is
  // sent.
  host.set_window_size({1350.0f, 870.0f, 2.0f});
  gui.update(vornikel::ShellMessage{vornikel::WindowResized{}});
  // The width is stored as the host gives it, 1350, and not multiplied by the scale to 2700.
  EXPECT_EQ(size->width.load(), 1350u);
  EXPECT_EQ(size->height.load(), 870u);
  EXPECT_EQ(size->scale.load(), 2.0f);
}

TEST(EditorPageFromEnvironment, AnyPageButZeroOpensTheFxPage) {
  struct Case {
    const char* value;
    vornikel::EditorPage page;
  };
  // Numbers above 1 are held to the last page, so 7 gives 1. A negative number, text that is no
  // number, and a value too large for 64 bits fall back to page 0.
  for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"+1", 1}, Case{"7", 1}, Case{"-1", 0}, Case{"x", 0},
                        Case{"", 0}, Case{"18446744073709551616", 0}}) {
    // Must come before the fixture is built, since the page is already chosen when the state is
    // created. The last argument makes setenv replace the previous case's value.
    ASSERT_EQ(setenv("SYNTH_PAGE", c.value, 1), 0);
    EditorFixture fixture;
    EXPECT_EQ(fixture.gui.page(), c.page) << '"' << c.value << '"';
  }
  // Covers the unset variable and also keeps the last case from reaching later tests in the same
  // process.
  ASSERT_EQ(unsetenv("SYNTH_PAGE"), 0);
  EditorFixture fixture;
  EXPECT_EQ(fixture.gui.page(), 0u);
}

}  // namespace
