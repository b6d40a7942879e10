// The editor in a host that processes no audio, or only silence: timed texts end on their own
// clock, and ticks that change nothing on screen cost no rebuild and no frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "tests/src/editor/headless_editor.h"
#include "ambrisk/widgets/looks/palette.h"
#include "tests/support/editor/test_parameters.h"

namespace {

using namespace std::chrono_literals;
using vornikel_test::HeadlessEditor;

// The text has to match as a whole: "Paste failed" is not found in "Paste failed: the clipboard is
// empty", which lets a test below tell the header's status from the longer notice.
bool shows(HeadlessEditor& editor, const char* text) { return editor.runtime().describe().find_text(text) != nullptr; }

TEST(QuietEditor, CopiedLeavesTheHeaderAtItsDeadlineWithoutATick) {
  HeadlessEditor editor({900.0f, 580.0f});
  editor.click(vornikel::CopyPreset{});
  EXPECT_TRUE(shows(editor, "Copied"));
  // The deadline is 1500 ms: one millisecond earlier the text is still up. Only the clock moves
  // here, so the text must not depend on a tick to end.
  editor.advance(1499ms);
  EXPECT_TRUE(shows(editor, "Copied"));
  editor.advance(1ms);
  EXPECT_FALSE(shows(editor, "Copied"));
  // The status itself is gone, not merely left out of the picture.
  EXPECT_FALSE(editor.runtime().state().status().has_value());
}

// The copy at 0 ms would end at 1500, the paste at 1000 ends at 2500. The checks fall at 1600,
// 2499 and 2500, so a timer left over from the copy would be caught taking the new text away.
TEST(QuietEditor, AStatusReplacedBeforeItsDeadlineKeepsTheNewDeadline) {
  HeadlessEditor editor({900.0f, 580.0f});
  editor.click(vornikel::CopyPreset{});
  editor.advance(1s);
  editor.click(vornikel::PastePreset{});
  EXPECT_TRUE(shows(editor, "Pasted"));
  editor.advance(600ms);  // past the copy's deadline
  EXPECT_TRUE(shows(editor, "Pasted"));
  editor.advance(899ms);
  EXPECT_TRUE(shows(editor, "Pasted"));
  editor.advance(1ms);
  EXPECT_FALSE(shows(editor, "Pasted"));
}

TEST(QuietEditor, AFailedPastesNoticeGivesTheSlotRowsBackAtFourSecondsWithoutATick) {
  // The variable is set before the editor is built, so that it opens on page 1, and removed right
  // after, because the environment is shared by the whole process and would change the starting
  // page of later tests.
  setenv("SYNTH_PAGE", "1", 1);
  HeadlessEditor editor({900.0f, 580.0f});
  unsetenv("SYNTH_PAGE");
  const size_t lists = editor.runtime().describe().find_kind("ChoiceList").size();
  editor.fixture().clipboard->paste_error = drevolt::TextError{"the clipboard is empty"};
  editor.click(vornikel::PastePreset{});
  EXPECT_TRUE(shows(editor, "Paste failed"));
  EXPECT_TRUE(shows(editor, "Paste failed: the clipboard is empty"));
  // The notice takes room from the slot rows, so fewer choice lists are in the tree while it
  // shows.
  EXPECT_LT(editor.runtime().describe().find_kind("ChoiceList").size(), lists);
  // Two texts with two lifetimes: the header's status ends at 1500 ms, the notice at 1500 + 2500 =
  // 4000 ms.
  editor.advance(1500ms);
  EXPECT_FALSE(shows(editor, "Paste failed"));
  EXPECT_TRUE(shows(editor, "Paste failed: the clipboard is empty"));
  editor.advance(2500ms);
  EXPECT_FALSE(shows(editor, "Paste failed: the clipboard is empty"));
  EXPECT_EQ(editor.runtime().describe().find_kind("ChoiceList").size(), lists);
}

// The editor after a first tick and a first frame: what a silent host leaves it at.
class SilentTicks : public ::testing::Test {
 protected:
  // The first tick and frame may do work of their own, so they come before the count is taken. The
  // tests then measure just what later ticks cost.
  void SetUp() override {
    editor.runtime().change_tick();
    editor.runtime().draw();
    builds = editor.runtime().runtime().view_builds();
  }
  bool frame_due() { return editor.runtime().runtime().wants_frame(); }
  // Builds are counted from the end of `SetUp`, so the numbers do not depend on how many the start
  // needed.
  size_t builds_since() { return editor.runtime().runtime().view_builds() - builds; }

  HeadlessEditor editor{{900.0f, 580.0f}};
  size_t builds = 0;
};

TEST_F(SilentTicks, TicksThatChangeNothingShownRebuildAndDrawNothing) {
  for (int i = 0; i < 20; ++i) {
    // Zero samples keep arriving, as from a silent host: new data alone is no reason to draw, the
    // picture has to differ.
    editor.fixture().handles.scope->push(0.0f);
    editor.runtime().change_tick();
  }
  EXPECT_EQ(builds_since(), 0u);
  EXPECT_FALSE(frame_due());
}

TEST_F(SilentTicks, AHeldNoteLightsItsKeyOnTheNextTick) {
  editor.fixture().handles.note_link->held.set(64);
  editor.runtime().change_tick();
  EXPECT_EQ(builds_since(), 1u);
  EXPECT_EQ(editor.only(editor.runtime().describe(), "OnScreenKeyboard").facts.colors,
            (std::vector<toolkit::Color>{ambrisk::ACCENT}));
}

// The second tick finds the value it has already shown, so the count stays at one; a comparison
// that forgot the last value would rebuild each time.
TEST_F(SilentTicks, AHostChangeOfAParameterRebuildsOnTheNextTick) {
  test_support::set_values(editor.params().vib_depth, 0.9f, 0.9f);
  editor.runtime().change_tick();
  EXPECT_EQ(builds_since(), 1u);
  editor.runtime().change_tick();
  EXPECT_EQ(builds_since(), 1u);
}

TEST_F(SilentTicks, AMovingScopeRedrawsTheSameTree) {
  // A 220 Hz sine at 48000 samples per second has a period of about 218 samples, so 4096 of them
  // hold almost 19 periods.
  for (int i = 0; i < 4096; ++i) {
    editor.fixture().handles.scope->push(0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * i / 48000.0f));
  }
  editor.runtime().change_tick();
  EXPECT_TRUE(frame_due());
  // Drawing clears the request for a frame. With no new samples the next tick sees the same curve
  // and asks for none, and neither tick rebuilds the tree.
  editor.runtime().draw();
  editor.runtime().change_tick();  // the same picture
  EXPECT_FALSE(frame_due());
  EXPECT_EQ(builds_since(), 0u);
}

// The chorus and flanger displays animate with the clock: while one is shown, every tick draws.
TEST(QuietEditorTicks, AnAnimatedEffectDisplayRedrawsAtEveryTickAndOnlyWhileShown) {
  using ambrisk::FxRackMessage;
  namespace rack = ambrisk::rack_message;
  // No runtime is needed: the effect is read from the task that `update` returns for a tick.
  vornikel_test::EditorFixture fixture;
  const auto tick = [&] { return fixture.gui.update(vornikel::ShellMessage{vornikel::AudioTick{}}).view_effect(); };
  // The first tick is left out of the checks, as it may report changes from the start.
  tick();
  fixture.gui.update(vornikel::SelectPage{1});
  for (const auto kind : {drevolt::FxKind::Chorus, drevolt::FxKind::Flanger, drevolt::FxKind::Reverb}) {
    fixture.gui.update(FxRackMessage{rack::Select{static_cast<uint8_t>(kind)}});
    const toolkit::ViewEffect expected =
        kind == drevolt::FxKind::Reverb ? toolkit::ViewEffect::Keep : toolkit::ViewEffect::Redraw;
    // Two ticks in a row show that the redraw goes on, and is not a single one caused by the
    // selection.
    EXPECT_EQ(tick(), expected);
    EXPECT_EQ(tick(), expected);
  }
  // Chorus is selected again before leaving the page, so the selection alone would ask for a
  // redraw; that the display is out of sight must stop it.
  fixture.gui.update(FxRackMessage{rack::Select{static_cast<uint8_t>(drevolt::FxKind::Chorus)}});
  fixture.gui.update(vornikel::SelectPage{0});
  EXPECT_EQ(tick(), toolkit::ViewEffect::Keep) << "the organ page shows no effect display";
}

}  // namespace
