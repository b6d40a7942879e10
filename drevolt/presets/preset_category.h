#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace drevolt {

// The preset browser's categories; the factory presets use only Init, Bass and Keys.
enum class PresetCategory : uint8_t {
  Init = 0, Bass, Lead, Keys, Pluck, Bell, Percussion, Strings, Brass, Vocal, Pad, Drone, FX
};

// The browser's category order: every category, in value order.
inline constexpr std::array<PresetCategory, 13> preset_category_order{
    PresetCategory::Init,    PresetCategory::Bass,  PresetCategory::Lead,       PresetCategory::Keys,
    PresetCategory::Pluck,   PresetCategory::Bell,  PresetCategory::Percussion, PresetCategory::Strings,
    PresetCategory::Brass,   PresetCategory::Vocal, PresetCategory::Pad,        PresetCategory::Drone,
    PresetCategory::FX};

// Display name ("Init" ... "FX").
std::string_view name(PresetCategory category);

// The category of a factory preset index: Init for "Init" and "Compact Init", Bass for
// "Sub Bass", Keys for every other preset.
PresetCategory preset_category(uint8_t preset);

}  // namespace drevolt
