#pragma once
#include <cstddef>

#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The FxSettings field that continuous target `index` (0..22, ModTarget index + 3) moves; the
// same order as fx_target_parameter.
float& fx_target_field(FxSettings& settings, size_t index);

}  // namespace drevolt
