#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "drevolt/presets/preset_browser.h"

namespace drevolt {

// One chip of the browser's type filter: "All", then each category the browser's list holds.
struct PresetTypeChip {
  std::string_view label;  // "All" or the category's name
  std::size_t count;       // presets of this type that the search and character filters accept
  uint8_t type_filter;     // what choosing it sets: a category value, or PresetFilter::any_category
  bool selected;
  // A chip with nothing to show cannot be chosen, unless it is the chosen one: the user must be
  // able to leave it when a search empties it.
  bool clickable;
  friend bool operator==(const PresetTypeChip&, const PresetTypeChip&) = default;
};

std::vector<PresetTypeChip> preset_type_chips(const PresetBrowser& browser);

}  // namespace drevolt
