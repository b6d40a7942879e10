// The preset browser through the editor's update: what it loads, what it takes as current, and
// the focus task it hands the runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "src/editor/param_change_list.h"
#include "src/editor/preset_browser_view.h"
#include "src/editor/vornikel_gui.h"
#include "tests/src/editor/editor_fixture.h"
#include "tests/support/editor/test_parameters.h"

namespace {

using test_support::GestureCall;
using vornikel_test::EditorFixture;
namespace message = drevolt::browser_message;

// Messages go straight into `gui.update`, with no runtime behind it, so a returned task is
// something to inspect and nothing carries it out. Host calls pile up in `host` until a test
// clears them.
class BrowserUpdate : public ::testing::Test, public EditorFixture {
 protected:
  vornikel::VornikelGui::Task send(drevolt::PresetBrowserMessage browser) {
    return gui.update(std::move(browser));
  }
  // The host has not taken the editor's last load: the Preset parameter still names `preset`.
  void host_reports(uint8_t preset) {
    // `set_values` takes normalized values, so the preset index has to be converted first.
    const float value = params().preset.normalize(static_cast<float>(preset));
    test_support::set_values(params().preset, value, value);
  }
  // The preset the last load set, from the last gesture: the load ends with the Preset parameter.
  int last_loaded() {
    // A gesture is three calls, with the value in the middle and End last, so the value of the
    // last gesture is the second call from the end. Too few calls, or a last gesture on another
    // parameter, give -1, which matches no preset.
    const std::vector<GestureCall>& calls = host.calls();
    if (calls.size() < 2 || calls[calls.size() - 2].parameter != &params().preset) return -1;
    // Rounding matters: an index that comes back from the normalized value as 12.9999 must read as
    // 13, not 12.
    return static_cast<int>(std::lround(params().preset.unnormalize(calls[calls.size() - 2].value)));
  }
};

// Stepping follows this order, not the numeric one, so other tests lean on it: after 0 comes 16,
// after 12 comes 13, and 50 is last. The groups hold 2 Init, 1 Bass and 48 Keys presets, 51 in
// all.
TEST_F(BrowserUpdate, TheListStartsWithInitThenBassThenKeys) {
  std::vector<uint8_t> expected{0, 16, 7};
  for (uint8_t i = 1; i <= 6; ++i) expected.push_back(i);
  for (uint8_t i = 8; i <= 15; ++i) expected.push_back(i);
  for (uint8_t i = 37; i <= 42; ++i) expected.push_back(i);
  for (uint8_t i = 17; i <= 36; ++i) expected.push_back(i);
  for (uint8_t i = 43; i <= 50; ++i) expected.push_back(i);
  EXPECT_EQ(gui.preset_browser().presets, expected);
  EXPECT_FALSE(gui.preset_browser().open);
}

// The same message opens and closes. The opening returns one focus action, the closing returns no
// task.
TEST_F(BrowserUpdate, OpeningFocusesTheSearchFieldAndLoadsNothing) {
  const vornikel::VornikelGui::Task task = send(message::ToggleOpen{0});
  EXPECT_TRUE(gui.preset_browser().open);
  ASSERT_EQ(task.actions().size(), 1u);
  EXPECT_EQ(std::get<toolkit::FocusAction>(task.actions()[0]).id.name, "preset-browser-search");
  EXPECT_TRUE(host.calls().empty());
  EXPECT_TRUE(send(message::ToggleOpen{0}).is_none());
  EXPECT_FALSE(gui.preset_browser().open);
}

TEST_F(BrowserUpdate, ALoadIsTheWholeSoundAsGesturesEndingWithThePreset) {
  send(message::Pick{9});
  ASSERT_FALSE(host.calls().empty());
  // Each parameter of the sound costs three calls, so a remainder would mean an unfinished
  // gesture.
  EXPECT_EQ(host.calls().size() % 3, 0u);
  EXPECT_EQ(host.calls().back(), (GestureCall{GestureCall::End, &params().preset, 0.0f}));
  EXPECT_EQ(last_loaded(), 9);
  EXPECT_EQ(params().preset_applied.load(), 1);
  EXPECT_EQ(gui.pending_preset(), 9);
  EXPECT_EQ(gui.browser_current_preset(), 9);
}

TEST_F(BrowserUpdate, ALoadStaysCurrentForTheBrowserUntilTheHostReportsIt) {
  send(message::Pick{12});
  host_reports(0);
  // The load is held for 30 ticks, so 29 stay inside that window although the host still names
  // preset 0.
  for (int i = 0; i < 29; ++i) tick();
  EXPECT_EQ(gui.browser_current_preset(), 12);
  // Stepping goes on from the load, not from what the host still reports.
  send(message::Step{true});
  // From the pending 12 the next preset is 13; from the reported 0 it would have been 16.
  EXPECT_EQ(last_loaded(), 13);
  // Once the host names the pending preset, one tick ends the wait, and the parameter alone
  // decides what is current.
  host_reports(13);
  tick();
  EXPECT_EQ(gui.pending_preset(), vornikel::kNoPendingPreset);
  EXPECT_EQ(gui.browser_current_preset(), 13);
}

TEST_F(BrowserUpdate, ALoadTheHostNeverReportsIsDroppedAfterThirtyTicks) {
  send(message::Pick{12});
  host_reports(0);
  // The boundary is exact: the thirtieth tick still holds 12, and the one after it falls back to
  // the host's 0.
  for (int i = 0; i < 30; ++i) tick();
  EXPECT_EQ(gui.browser_current_preset(), 12);
  tick();
  EXPECT_EQ(gui.browser_current_preset(), 0);
  // With the load dropped, the step starts from 0 and reaches 16, the second in the list.
  send(message::Step{true});
  EXPECT_EQ(last_loaded(), 16);
}

TEST_F(BrowserUpdate, OpenedOnThreeAPickThenCancelLoadsThreeAgain) {
  host_reports(3);
  send(message::ToggleOpen{3});
  send(message::Pick{9});
  // Clearing after the pick leaves just Cancel's own calls for `last_loaded` to read.
  host.clear();
  send(message::Cancel{});
  EXPECT_EQ(last_loaded(), 3);
  EXPECT_FALSE(gui.preset_browser().open);
}

TEST_F(BrowserUpdate, OpenedOnAModifiedSoundAuditionedThenCancelReloadsNothing) {
  test_support::set_values(params().model, 1.0f, 1.0f);
  // The modified flag is brought up to date by a tick, so it is checked after one.
  tick();
  ASSERT_TRUE(gui.preset_modified());
  // Opening with `no_preset` leaves Cancel nothing to return to: the audition stays loaded, since
  // no preset could restore the edited sound.
  send(message::ToggleOpen{drevolt::no_preset});
  send(message::Step{true});
  host.clear();
  send(message::Cancel{});
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(BrowserUpdate, KeepWithTheCurrentPresetFilteredOutLoadsTheFirstVisible) {
  send(message::ToggleOpen{0});
  // This search matches preset 7 alone, so the current preset 0 is no longer among the rows and
  // Keep takes the first row instead.
  send(message::SearchChanged{"dark sub"});
  host.clear();
  send(message::Keep{});
  EXPECT_EQ(last_loaded(), 7);
  EXPECT_FALSE(gui.preset_browser().open);
}

// These messages change which rows are listed, never the sound, so neither a host call nor a
// pending preset may appear.
TEST_F(BrowserUpdate, SearchAndFiltersLoadNothing) {
  send(message::ToggleOpen{0});
  send(message::SearchChanged{"sir"});
  send(message::SetTypeFilter{3});
  send(message::ToggleCharacter{5});
  send(message::ClearFilters{});
  EXPECT_TRUE(host.calls().empty());
  EXPECT_EQ(gui.pending_preset(), vornikel::kNoPendingPreset);
}

}  // namespace
