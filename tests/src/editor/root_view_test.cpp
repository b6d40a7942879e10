/*
 * Checks the editor's root view and the zone layout under it. The view tests build a headless
 * editor, take a description of the widget tree and compare bounds, texts, colours and messages;
 * clicks, keys and ticks go through the same runtime, and a new description shows their result.
 * The zone tests call `zone_runs` and hand its runs to `zone_labels` with the same octave and
 * manual flag, with no editor at all. A description does not follow later changes, so it has to be
 * taken again after an input or a tick.
 */
#include "src/editor/root_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ambrisk/widgets/keyboard/keyboard_geometry.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "src/editor/editor_application.h"
#include "src/editor/zone_layout.h"
#include "tests/src/editor/editor_fixture.h"
#include "tests/src/editor/headless_editor.h"
#include "tests/support/editor/test_parameters.h"
#include "toolkit/headless/headless_runtime.h"

namespace {

using toolkit::Description;
using vornikel::EditorMessage;
using vornikel::VornikelGui;
using vornikel_test::HeadlessEditor;

// A window size with the UI scale the editor is expected to derive from it.
struct RootSizeCase {
  float width;
  float height;
  float scale;
};

class RootViewLayout : public ::testing::TestWithParam<RootSizeCase> {};

TEST_P(RootViewLayout, StripsKeepTheirHeightsAndGapsFollowTheScale) {
  const RootSizeCase c = GetParam();
  HeadlessEditor editor({c.width, c.height});
  const Description tree = editor.runtime().describe();
  // Gaps are rounded to whole pixels: 12 at scale 1, 21 at scale 1.75.
  const float gap = std::round(12.0f * c.scale);

  const Description& keyboard = editor.only(tree, "OnScreenKeyboard");
  // The strips are measured up from the bottom and ignore the scale: in the 1015 pixel window the
  // keyboard starts at 967 and the zone bar at 943.
  EXPECT_EQ(keyboard.facts.bounds, (toolkit::Rect{0.0f, c.height - 48.0f, c.width, 48.0f}));
  // The lowest and highest note of the keyboard.
  EXPECT_EQ(keyboard.facts.texts, (std::vector<std::string>{"36", "96"}));
  const Description& zones = editor.only(tree, "ZoneBar");
  EXPECT_EQ(zones.facts.bounds, (toolkit::Rect{0.0f, c.height - 72.0f, c.width, 24.0f}));

  // The scope closes the header row, centred in its 44 pixels, inside the side padding.
  const Description& scope = editor.only(tree, "ScopeView");
  // The side padding is the gap less 3, so x is 900 - 9 - 112 = 779 in the small window and 1575 -
  // 18 - 112 = 1445 in the large one.
  EXPECT_EQ(scope.facts.bounds, (toolkit::Rect{c.width - (gap - 3.0f) - 112.0f, 6.0f, 112.0f, 32.0f}));
  EXPECT_EQ(scope.facts.colors, (std::vector<toolkit::Color>{ambrisk::ACCENT}));

  const Description* title = tree.find_text("Vornikel");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->facts.texts, (std::vector<std::string>{"Vornikel"}));
  EXPECT_EQ(title->facts.bounds.x, gap - 3.0f);

  // Tabs: Organ then FX, right of them the scope after one gap.
  std::vector<const Description*> tabs;
  // Tabs are recognised by the SelectPage message they carry. `message_of` is empty for a button
  // that sends nothing, so that is tested before the variant is looked into.
  for (const Description* button : tree.find_kind("PushButton")) {
    if (toolkit::message_of<EditorMessage>(*button) &&
        std::holds_alternative<vornikel::SelectPage>(*toolkit::message_of<EditorMessage>(*button))) {
      tabs.push_back(button);
    }
  }
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_NE(tabs[0]->find_text("Organ"), nullptr);
  EXPECT_NE(tabs[1]->find_text("FX"), nullptr);
  EXPECT_EQ(tabs[0]->facts.bounds.height, 24.0f);
  // Two pixels lie between the tab and the gap: at scale 1 the FX tab ends at 765, and 765 + 2 +
  // 12 gives the scope's 779.
  EXPECT_FLOAT_EQ(tabs[1]->facts.bounds.x + tabs[1]->facts.bounds.width + 2.0f + gap, scope.facts.bounds.x);
}

// Both windows have the same proportions, 1575 / 900 = 1015 / 580 = 1.75, so width and height
// agree on the scale.
INSTANTIATE_TEST_SUITE_P(BaseAndLarge, RootViewLayout,
                         ::testing::Values(RootSizeCase{900.0f, 580.0f, 1.0f}, RootSizeCase{1575.0f, 1015.0f, 1.75f}));

// The scale sits in a shared cell while the view is built. Left at 1.75 it would leak into
// whatever is laid out next. The large window is needed here: at scale 1 a missing reset would go
// unnoticed.
TEST(RootView, TheUiScaleIsBackAtOneAfterTheBuild) {
  HeadlessEditor editor({1575.0f, 1015.0f});
  editor.runtime().describe();
  EXPECT_EQ(*ambrisk::ui_scale_cell(), 1.0f);
}

TEST(RootView, CopyAndPasteButtonsCarryTheirIconsTipsAndMessages) {
  HeadlessEditor editor({900.0f, 580.0f});
  const Description tree = editor.runtime().describe();
  const std::vector<const Description*> tips = tree.find_kind("TipFrame");
  ASSERT_EQ(tips.size(), 2u);
  // The icons are single glyphs from the private use range, so they can be looked up as text.
  EXPECT_NE(tips[0]->find_text("\uE1CA"), nullptr);
  EXPECT_NE(tips[1]->find_text("\uE198"), nullptr);
  const Description& copy = *tips[0]->find_kind("PushButton").front();
  const Description& paste = *tips[1]->find_kind("PushButton").front();
  EXPECT_EQ(copy.facts.bounds.width, 26.0f);
  EXPECT_EQ(toolkit::message_of<EditorMessage>(copy), EditorMessage(vornikel::CopyPreset{}));
  EXPECT_EQ(toolkit::message_of<EditorMessage>(paste), EditorMessage(vornikel::PastePreset{}));

  editor.runtime().click_at(copy.facts.bounds.center());
  EXPECT_EQ(editor.fixture().clipboard->copies, 1);
  EXPECT_NE(editor.runtime().describe().find_text("Copied"), nullptr);
}

TEST(RootView, PressingAndReleasingAKeyPlaysAndStopsItsNote) {
  HeadlessEditor editor({900.0f, 580.0f});
  const Description tree = editor.runtime().describe();
  const ambrisk::KeyboardGeometry geometry =
      ambrisk::keyboard_geometry(36, 96, editor.only(tree, "OnScreenKeyboard").facts.bounds);
  const toolkit::Rect key = ambrisk::key_rect(geometry, 60);
  // Aims 4 pixels above the key's lower edge, where a piano's black keys do not reach over a white
  // key such as note 60.
  editor.runtime().move_to({key.x + key.width * 0.5f, key.y + key.height - 4.0f});
  editor.runtime().press();
  editor.runtime().release();
  // The notes go through the note link, not the host's parameters. Draining it yields exactly one
  // note on and then one note off, so no extra event came from moving the pointer.
  const std::vector<vornikel::PackedNoteEvent> events = vornikel_test::drain_notes(*editor.fixture().handles.note_link);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind(), vornikel::PackedNoteEvent::kNoteOn);
  EXPECT_EQ(events[0].note(), 60);
  EXPECT_EQ(events[1].kind(), vornikel::PackedNoteEvent::kNoteOff);
}

TEST(RootView, AHostChangeShowsAfterTheNextTickWithoutAGesture) {
  HeadlessEditor editor({900.0f, 580.0f});
  vornikel::VornikelParams& params = *editor.fixture().handles.params;
  // Holds for the model the editor starts with; the check after the tick would mean little if the
  // label had never been there.
  EXPECT_NE(editor.runtime().describe().find_text("Manual"), nullptr);
  test_support::set_values(params.model, 1.0f, 1.0f);
  editor.fixture().handles.note_link->held.set(64);
  editor.runtime().change_tick();
  const Description tree = editor.runtime().describe();
  EXPECT_EQ(tree.find_text("Manual"), nullptr);
  EXPECT_NE(tree.find_text("Manual bass"), nullptr);
  EXPECT_NE(tree.find_text("Treble"), nullptr);
  EXPECT_EQ(editor.only(tree, "OnScreenKeyboard").facts.colors, (std::vector<toolkit::Color>{ambrisk::ACCENT}));
  // Showing a change made by the host must not send it back as a gesture.
  EXPECT_TRUE(editor.fixture().host.calls().empty());
}

// At octave 0 the treble covers keys 48 to 96. One octave up, each note sits 12 keys lower, which
// gives 36 to 84, and the bass at 24 to 35 falls off the lower end. The flag marks the label that
// says so.
TEST(ZoneLayout, CompactAtOctavePlusOneShowsTheTrebleAndPointsAtTheBass) {
  const std::vector<vornikel::ZoneRun> runs = vornikel::zone_runs(1, false);
  ASSERT_EQ(runs, (std::vector<vornikel::ZoneRun>{{36, 84, false}}));
  const std::vector<ambrisk::Zone> zones = vornikel::zone_labels(runs, 1, false);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0].label, "Treble");
  EXPECT_EQ(zones[0].detail, "bass is below the keyboard (C1 \u2013 B1)");
  EXPECT_TRUE(zones[0].flag);
}

// Two octaves down move the start from 36 to 36 + 24 = 60, while the end stays at 96, the
// keyboard's last key.
TEST(ZoneLayout, ContinentalAtOctaveMinusTwoStartsTheManualAtSixty) {
  const std::vector<vornikel::ZoneRun> runs = vornikel::zone_runs(-2, true);
  ASSERT_EQ(runs, (std::vector<vornikel::ZoneRun>{{60, 96, false}}));
  const std::vector<ambrisk::Zone> zones = vornikel::zone_labels(runs, -2, true);
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0].label, "Manual");
  EXPECT_EQ(zones[0].detail, "CC 11 is the swell pedal");
  EXPECT_FALSE(zones[0].flag);
}

// The reference case without a shift: the split lies between 47 and 48, and the run's true becomes
// the accent colour of its label. Both parts are on the keyboard, so neither needs a detail text.
TEST(ZoneLayout, CompactAtOctaveZeroHasTheBassOctaveInTheAccentThenTheTreble) {
  const std::vector<vornikel::ZoneRun> runs = vornikel::zone_runs(0, false);
  ASSERT_EQ(runs, (std::vector<vornikel::ZoneRun>{{36, 47, true}, {48, 96, false}}));
  const std::vector<ambrisk::Zone> zones = vornikel::zone_labels(runs, 0, false);
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(zones[0].label, "Manual bass");
  EXPECT_EQ(zones[0].color, ambrisk::ACCENT);
  EXPECT_FALSE(zones[0].detail.has_value());
  EXPECT_EQ(zones[1].label, "Treble");
  EXPECT_FALSE(zones[1].detail.has_value());
}

// The octave is clamped to the range -2 to 2, so 5 gives the runs of 2 and -9 those of -2, one
// check for each manual type.
TEST(ZoneLayout, OctavesPastTwoCountAsTwo) {
  EXPECT_EQ(vornikel::zone_runs(5, true), vornikel::zone_runs(2, true));
  EXPECT_EQ(vornikel::zone_runs(-9, false), vornikel::zone_runs(-2, false));
}

}  // namespace
