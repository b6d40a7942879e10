/*
 * Looks up a category's display name and a factory preset's category in constant tables, each
 * indexed directly by the value passed in.
 */
#include "drevolt/presets/preset_category.h"

#include <cstddef>

namespace drevolt {
namespace {

// Indexed by the enumerator's numeric value, so these texts must stay in the enum's order.
constexpr std::array<std::string_view, preset_category_order.size()> category_names{
    "Init", "Bass", "Lead", "Keys", "Pluck", "Bell", "Percussion", "Strings", "Brass", "Vocal", "Pad", "Drone", "FX"};

// Categories of the presets 0 to 16; every later preset is Keys.
constexpr std::array<PresetCategory, 17> first_preset_categories{
    PresetCategory::Init, PresetCategory::Keys, PresetCategory::Keys, PresetCategory::Keys, PresetCategory::Keys,
    PresetCategory::Keys, PresetCategory::Keys, PresetCategory::Bass, PresetCategory::Keys, PresetCategory::Keys,
    PresetCategory::Keys, PresetCategory::Keys, PresetCategory::Keys, PresetCategory::Keys, PresetCategory::Keys,
    PresetCategory::Keys, PresetCategory::Init};

}  // namespace

std::string_view name(PresetCategory category) { return category_names[static_cast<std::size_t>(category)]; }

PresetCategory preset_category(uint8_t preset) {
  // Preset 7 gives Bass and 16 gives Init; 17 and above, 255 included, lie past the table.
  return preset < first_preset_categories.size() ? first_preset_categories[preset] : PresetCategory::Keys;
}

}  // namespace drevolt
