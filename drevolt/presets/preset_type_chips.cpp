/*
 * Builds the type filter's chips from the browser's state. The search and character filters run
 * once over the whole list, and each category's chip then counts its own presets in that shared
 * result.
 */
#include "drevolt/presets/preset_type_chips.h"

#include <algorithm>

namespace drevolt {
namespace {

PresetTypeChip chip(std::string_view label, std::size_t count, uint8_t type_filter, const PresetBrowser& browser) {
  const bool selected = type_filter == browser.type_filter;
  return PresetTypeChip{label, count, type_filter, selected, count > 0 || selected};
}

std::size_t count_in(const std::vector<uint8_t>& presets, PresetCategory category) {
  const auto in_category = [&](uint8_t preset) { return preset_category(preset) == category; };
  return static_cast<std::size_t>(std::count_if(presets.begin(), presets.end(), in_category));
}

}  // namespace

std::vector<PresetTypeChip> preset_type_chips(const PresetBrowser& browser) {
  // The counts ignore the type filter, so that each chip tells what choosing it would show.
  const std::vector<uint8_t> accepted = filter_presets(browser.presets, browser.filter());
  std::vector<PresetTypeChip> chips{chip("All", accepted.size(), PresetFilter::any_category, browser)};
  for (PresetCategory category : preset_category_order) {
    // Tests the unfiltered list: a category that the search empties keeps its chip with a count of
    // 0, while one that no listed preset belongs to gets none.
    if (count_in(browser.presets, category) == 0) continue;
    chips.push_back(chip(name(category), count_in(accepted, category), static_cast<uint8_t>(category), browser));
  }
  return chips;
}

}  // namespace drevolt
