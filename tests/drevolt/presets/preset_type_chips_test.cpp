/*
 * Checks the row of type chips built from a preset browser. Each test sets up a browser from its
 * default state, through searching() or by assigning its list, then compares the whole row, so the
 * label, count, filter value, both flags and the order of the chips must match.
 */
#include "drevolt/presets/preset_type_chips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drevolt/presets/preset_lists.h"

namespace drevolt {
namespace {

using namespace preset_lists;
using Chips = std::vector<PresetTypeChip>;

constexpr uint8_t keys = static_cast<uint8_t>(PresetCategory::Keys);

TEST(PresetTypeChips, WithNoFiltersAllAndTheThreeFactoryCategoriesShowTheirCounts) {
  EXPECT_EQ(preset_type_chips(PresetBrowser{}), (Chips{{"All", 51, any, true, true},
                                                      {"Init", 2, init, false, true},
                                                      {"Bass", 1, bass, false, true},
                                                      {"Keys", 48, keys, false, true}}));
}

// The Keys filter is active, yet All and Init still report the two matches; the filter only moves
// the selected flag.
TEST(PresetTypeChips, CountsFollowTheSearchButNotTheTypeFilter) {
  EXPECT_EQ(preset_type_chips(searching("init", keys)), (Chips{{"All", 2, any, false, true},
                                                              {"Init", 2, init, false, true},
                                                              {"Bass", 0, bass, false, false},
                                                              {"Keys", 0, keys, true, true}}));
}

// Bass is picked while the search is empty; the later search leaves one Keys preset, so nothing
// passes both conditions.
TEST(PresetTypeChips, ASelectedChipWhoseCountDropsToZeroStaysClickable) {
  PresetBrowser browser = searching("", bass);
  browser.update(browser_message::SearchChanged{"sir"}, 0);
  EXPECT_EQ(browser.visible_presets(), std::vector<uint8_t>{});
  EXPECT_EQ(preset_type_chips(browser), (Chips{{"All", 1, any, false, true},
                                               {"Init", 0, init, false, false},
                                               {"Bass", 0, bass, true, true},
                                               {"Keys", 1, keys, false, true}}));
  // Dropping the filter keeps the search text, so its one match, preset 11, appears.
  browser.update(browser_message::SetTypeFilter{any}, 0);
  EXPECT_EQ(browser.visible_presets(), std::vector<uint8_t>{11});
}

// Presets 7 and 12 give one Bass and one Keys. Init has no chip here, whereas a search without
// Init matches keeps its chip at count 0.
TEST(PresetTypeChips, OnlyCategoriesTheListHoldsGetAChip) {
  PresetBrowser browser;
  browser.presets = {7, 12};
  EXPECT_EQ(preset_type_chips(browser), (Chips{{"All", 2, any, true, true},
                                               {"Bass", 1, bass, false, true},
                                               {"Keys", 1, keys, false, true}}));
}

}  // namespace
}  // namespace drevolt
