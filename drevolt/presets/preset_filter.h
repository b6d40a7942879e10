#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "drevolt/presets/character_tags.h"
#include "drevolt/presets/preset_category.h"

namespace drevolt {

// The preset browser's narrowing of the list. Pure value; the browser owns it.
struct PresetFilter {
  static constexpr uint8_t any_category = 255;

  std::string query;                 // search words, matched case-insensitively
  CharacterMask required_tags = 0;   // a preset must carry every one of these
  uint8_t category = any_category;   // a `PresetCategory` value, or any_category
};

// The browser's initial preset order before grouping by category.
inline constexpr std::array<uint8_t, 51> preset_list_order{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 37, 38, 39, 40, 41, 42, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 43, 44, 45, 46, 47, 48, 49, 50};

// True when the preset carries every required tag and each query word occurs in its search
// text (name, category and tag names, all lower-cased). The category choice is not tested.
// Builds the preset's sound and search text anew on every call.
bool preset_matches_filter(const PresetFilter& filter, uint8_t preset);

// The listed presets, in list order, of the filter's category (any for any_category) that
// `preset_matches_filter` accepts.
std::vector<uint8_t> filter_presets_by_category(std::span<const uint8_t> presets, const PresetFilter& filter);

// The same without the category test.
std::vector<uint8_t> filter_presets(std::span<const uint8_t> presets, const PresetFilter& filter);

// For each category in the given order, the listed presets of that category in list order.
std::vector<uint8_t> presets_in_category(std::span<const PresetCategory> categories, std::span<const uint8_t> presets);

}  // namespace drevolt
