#include "drevolt/modulation/smoothed_fx_settings.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "drevolt/params/fx/fx_settings_fields.h"

namespace drevolt {

namespace {

template <typename Enum>
Enum variant_or_first(const framework::EnumParameter& parameter) {
  const int32_t value = parameter.value();
  return value >= 0 && static_cast<size_t>(value) < variant_count<Enum>() ? static_cast<Enum>(value) : Enum{};
}

}  // namespace

FxSettings smoothed_fx_settings(FxParams& fx) {
  FxSettings settings;
  for_each_fx_field(fx, [&settings](auto field, auto& parameter) {
    using Value = std::remove_reference_t<decltype(settings.*field)>;
    if constexpr (std::is_same_v<Value, float>) {
      // "fx_delay_time" declares no smoothing, so its smoother gives the plain value.
      settings.*field = parameter.smoothed_next();
    } else if constexpr (std::is_same_v<Value, bool>) {
      settings.*field = parameter.value();
    } else if constexpr (std::is_same_v<Value, uint8_t>) {
      settings.*field = static_cast<uint8_t>(std::clamp(parameter.value(), 0, 255));
    } else {
      settings.*field = variant_or_first<Value>(parameter);
    }
  });
  return settings;
}

}  // namespace drevolt
