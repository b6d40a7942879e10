#pragma once
#include <cstdint>
#include <string_view>

#include "drevolt/sound/fx_settings.h"
#include "drevolt/sound/sound.h"

namespace drevolt {

// The 51 factory presets, built into the program. A preset is its index 0..50; the index is
// also the value of the "preset" parameter. Pure and stateless: any thread may call these.
struct FactoryPreset {
  static constexpr uint8_t count = 51;

  // A new record on every call, built from Init's record with the preset's changes.
  // `index` must be below `count`.
  static Sound sound(uint8_t index);
  // Display name, shown by the host, the editor and searched by the preset browser.
  static std::string_view name(uint8_t index);
  // Stable id, persisted as the "preset" parameter's value; never changes.
  static std::string_view id(uint8_t index);
};

// Init's effect block: what every preset's effects start from, and the defaults of the
// optional effect keys of the plain-text sound format.
FxSettings init_effect_settings();

}  // namespace drevolt
