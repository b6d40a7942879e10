/*
 * Checks the preset browser as a state machine. Each message goes to update() together with the
 * index of the current preset; update() changes the browser's state and returns an outcome that
 * may name a preset to load or ask for search focus. The browser does not track the current preset
 * itself, so the tests pass in the preset that the previous outcome loaded. Search text, type and
 * character bits together decide the visible list, which stepping and keeping depend on.
 */
#include "drevolt/presets/preset_browser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "tests/drevolt/presets/preset_lists.h"

namespace drevolt {
namespace {

using namespace preset_lists;

// Opening goes through the real message, so the remembered preset is set just as in use. Pass
// no_preset to open on a sound that matches no preset.
PresetBrowser opened_on(uint8_t remembered) {
  PresetBrowser browser;
  browser.update(browser_message::ToggleOpen{remembered}, remembered);
  return browser;
}

// The other members keep their defaults, so comparing with this also checks that no search focus
// is requested.
PresetBrowserOutcome load(uint8_t preset) { return PresetBrowserOutcome{.load = preset}; }

TEST(PresetBrowser, StartsClosedWithEveryPresetGroupedByCategory) {
  const PresetBrowser browser;
  // The order is by category, then by list position: Init holds 0 and 16, Bass holds 7, and the
  // remaining presets are Keys. Within Keys, 37 to 42 come before 17, so neighbours here are not
  // always neighbouring indices.
  const Presets grouped = concat({{0, 16, 7}, range(1, 6), range(8, 15), range(37, 42), range(17, 36), range(43, 50)});
  EXPECT_EQ(browser.presets, grouped);
  EXPECT_EQ(browser.visible_presets(), grouped);
  EXPECT_EQ(browser.visible_presets().size(), 51u);
  EXPECT_TRUE(browser_filters_empty(browser));
  EXPECT_FALSE(browser.open);
  EXPECT_EQ(browser.remembered_preset, no_preset);
}

TEST(PresetBrowser, ASearchOfWhiteSpaceOnlyIsEmptyAndShowsEveryPreset) {
  // The last string is an ideographic space, which shows that white space is not limited to ASCII.
  for (const std::string spaces : {"   ", " \t ", "\u3000"}) {
    const PresetBrowser browser = searching(spaces);
    EXPECT_TRUE(browser_filters_empty(browser));
    EXPECT_EQ(browser.visible_presets(), PresetBrowser{}.presets);
  }
}

TEST(PresetBrowser, AnyNarrowingFilterMakesTheFiltersNonEmpty) {
  EXPECT_FALSE(browser_filters_empty(searching(" sir ")));
  EXPECT_FALSE(browser_filters_empty(searching("", bass)));
  PresetBrowser dark;
  dark.update(browser_message::ToggleCharacter{1}, 0);
  EXPECT_FALSE(browser_filters_empty(dark));
}

TEST(PresetBrowser, TheVisibleListFollowsSearchTypeAndCharacterInListOrder) {
  EXPECT_EQ(searching("sir").visible_presets(), Presets{11});
  EXPECT_EQ(searching("dark sub").visible_presets(), Presets{7});
  EXPECT_EQ(searching("", init).visible_presets(), (Presets{0, 16}));
  EXPECT_EQ(searching("sir", bass).visible_presets(), Presets{});

  PresetBrowser bright_and_wide;
  bright_and_wide.update(browser_message::ToggleCharacter{0}, 0);
  bright_and_wide.update(browser_message::ToggleCharacter{5}, 0);
  // Tags 0 and 5 give 1 + 32 = 33. A preset must carry both, and the matches keep the browser's
  // order, which is why 42 stands before 17.
  EXPECT_EQ(bright_and_wide.character_bits, 33);
  EXPECT_EQ(bright_and_wide.visible_presets(), (Presets{1, 13, 15, 42, 17, 19, 25, 27, 28, 29, 33, 34, 35, 43}));
}

TEST(PresetBrowser, ToggleCharacterFlipsOneTagBitAndIgnoresBitsPastTheTags) {
  PresetBrowser browser;
  browser.update(browser_message::ToggleCharacter{3}, 0);
  EXPECT_EQ(browser.character_bits, 8);
  // There are seven tags, so the valid bits are 0 to 6. The messages for 7, 15 and 200 must leave
  // the mask at 8, the bit of tag 3.
  browser.update(browser_message::ToggleCharacter{7}, 0);
  browser.update(browser_message::ToggleCharacter{15}, 0);
  browser.update(browser_message::ToggleCharacter{200}, 0);
  EXPECT_EQ(browser.character_bits, 8);
  browser.update(browser_message::ToggleCharacter{3}, 0);
  EXPECT_EQ(browser.character_bits, 0);
}

TEST(PresetBrowser, ClearFiltersEmptiesSearchTypeAndCharacterAndLeavesTheBrowserOpen) {
  PresetBrowser browser = opened_on(4);
  browser.update(browser_message::SearchChanged{"dark"}, 4);
  browser.update(browser_message::SetTypeFilter{bass}, 4);
  browser.update(browser_message::ToggleCharacter{1}, 4);
  // Clearing filters is not a navigation step: it loads nothing and keeps the remembered preset,
  // so a later cancel still works.
  EXPECT_EQ(browser.update(browser_message::ClearFilters{}, 4), PresetBrowserOutcome{});
  EXPECT_TRUE(browser_filters_empty(browser));
  EXPECT_EQ(browser.search_text, "");
  EXPECT_TRUE(browser.open);
  EXPECT_EQ(browser.remembered_preset, 4);
}

TEST(PresetBrowser, ToggleOpenOpensRememberingThePresetAndFocusesTheSearchThenCloses) {
  PresetBrowser browser;
  EXPECT_EQ(browser.update(browser_message::ToggleOpen{3}, 3), PresetBrowserOutcome{.focus_search = true});
  EXPECT_TRUE(browser.open);
  EXPECT_EQ(browser.remembered_preset, 3);
  // The second toggle closes the browser without loading a preset or asking for focus.
  EXPECT_EQ(browser.update(browser_message::ToggleOpen{3}, 3), PresetBrowserOutcome{});
  EXPECT_FALSE(browser.open);
}

TEST(PresetBrowser, FiltersSurviveClosingAndReopening) {
  PresetBrowser browser = opened_on(0);
  browser.update(browser_message::SearchChanged{"sir"}, 0);
  // Keep closes the browser. Preset 0 is hidden by the search, so 11 becomes the loaded preset,
  // which is why the browser is reopened on 11.
  browser.update(browser_message::Keep{}, 0);
  browser.update(browser_message::ToggleOpen{11}, 11);
  EXPECT_EQ(browser.search_text, "sir");
  EXPECT_EQ(browser.visible_presets(), Presets{11});
}

TEST(PresetBrowser, PickLoadsThePresetAndStaysOpen) {
  PresetBrowser browser = opened_on(3);
  EXPECT_EQ(browser.update(browser_message::Pick{9}, 3), load(9));
  EXPECT_TRUE(browser.open);
  // The count is one past the last valid index, so this pick has to be ignored.
  EXPECT_EQ(browser.update(browser_message::Pick{FactoryPreset::count}, 9), PresetBrowserOutcome{});
}

// Stepping works on positions in the visible list, not on preset indices. From 16 down comes 7,
// and from 42 down comes 17. If the current preset is hidden, either direction lands on the first
// visible one; if nothing is visible, the step falls back to the complete list, where 0 is
// followed by 16 and preceded by 50.
TEST(PresetBrowser, StepMovesThroughTheVisibleListWrappingAtTheEnds) {
  struct Case {
    const char* what;
    std::string search;
    uint8_t type_filter;
    uint8_t current;
    bool down;
    uint8_t loads;
  };
  const Case cases[] = {
      {"down from the last", "", any, 50, true, 0},
      {"up from the first", "", any, 0, false, 50},
      {"down in list order", "", any, 16, true, 7},
      {"up in list order", "", any, 1, false, 7},
      {"down past 42 to 17", "", any, 42, true, 17},
      {"down from the last of a type", "", init, 16, true, 0},
      {"up from the first of a type", "", init, 0, false, 16},
      {"down from a filtered-out preset", "keys wide", any, 0, true, 1},
      {"up from a filtered-out preset", "keys wide", any, 0, false, 1},
      {"down from the last of a search", "keys wide", any, 50, true, 1},
      {"up from the first of a search", "keys wide", any, 1, false, 50},
      {"down with one visible", "sir", any, 11, true, 11},
      {"down with nothing visible goes through every preset", "nothing like this", any, 0, true, 16},
      {"up with nothing visible goes through every preset", "nothing like this", any, 0, false, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PresetBrowser closed = searching(c.search, c.type_filter);
    EXPECT_EQ(closed.update(browser_message::Step{c.down}, c.current), load(c.loads));
    EXPECT_FALSE(closed.open);
    // The same step is repeated on an opened copy, since stepping must give the same result
    // whether the browser is open or closed, and must not change that state.
    PresetBrowser open = closed;
    open.update(browser_message::ToggleOpen{c.current}, c.current);
    EXPECT_EQ(open.update(browser_message::Step{c.down}, c.current), load(c.loads));
    EXPECT_TRUE(open.open);
  }
}

// Keep accepts what the user sees. A visible current preset needs no load, while a hidden one is
// replaced by the first match, such as 1 for "keys wide". With an empty list nothing is loaded,
// unlike stepping, which falls back to the complete list.
TEST(PresetBrowser, KeepClosesAndLoadsTheFirstVisiblePresetOnlyWhenTheCurrentOneIsHidden) {
  struct Case {
    const char* what;
    std::string search;
    uint8_t current;
    PresetBrowserOutcome outcome;
  };
  const Case cases[] = {
      {"current visible", "keys wide", 3, {}},
      {"current hidden", "keys wide", 0, load(1)},
      {"current hidden by a one-row search", "dark sub", 3, load(7)},
      {"nothing visible", "nothing like this", 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PresetBrowser browser = searching(c.search);
    browser.update(browser_message::ToggleOpen{c.current}, c.current);
    EXPECT_EQ(browser.update(browser_message::Keep{}, c.current), c.outcome);
    EXPECT_FALSE(browser.open);
    EXPECT_EQ(browser.search_text, c.search);
  }
}

TEST(PresetBrowser, KeepWhileClosedDoesNothing) {
  PresetBrowser browser = searching("keys wide");
  // Preset 0 is hidden by this search, so an open browser would load 1 here; only the closed state
  // prevents it.
  EXPECT_EQ(browser.update(browser_message::Keep{}, 0), PresetBrowserOutcome{});
  EXPECT_FALSE(browser.open);
}

TEST(PresetBrowser, CancelGoesBackToThePresetTheBrowserOpenedOn) {
  PresetBrowser browser = opened_on(3);
  // Picking auditions 9 but leaves the remembered preset at 3, which is what cancel needs.
  ASSERT_EQ(browser.update(browser_message::Pick{9}, 3), load(9));
  EXPECT_EQ(browser.update(browser_message::Cancel{}, 9), load(3));
  EXPECT_FALSE(browser.open);
  EXPECT_EQ(browser.remembered_preset, no_preset);
  // The first cancel cleared the remembered preset, so a second one has nothing to return to.
  EXPECT_EQ(browser.update(browser_message::Cancel{}, 3), PresetBrowserOutcome{});
}

TEST(PresetBrowser, CancelWithoutAuditioningLoadsNothing) {
  PresetBrowser browser = opened_on(3);
  // The current preset is still the remembered one, so loading it again would be pointless.
  EXPECT_EQ(browser.update(browser_message::Cancel{}, 3), PresetBrowserOutcome{});
  EXPECT_FALSE(browser.open);
}

TEST(PresetBrowser, CancelAfterOpeningOnAModifiedSoundLoadsNothing) {
  // With no_preset remembered there is no preset to restore, so cancel only closes the browser and
  // the last auditioned preset stays loaded.
  PresetBrowser browser = opened_on(no_preset);
  ASSERT_EQ(browser.update(browser_message::Pick{9}, 3), load(9));
  ASSERT_EQ(browser.update(browser_message::Step{true}, 9), load(10));
  EXPECT_EQ(browser.update(browser_message::Cancel{}, 10), PresetBrowserOutcome{});
  EXPECT_FALSE(browser.open);
}

}  // namespace
}  // namespace drevolt
