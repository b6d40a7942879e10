// FxParams::settings: the current effect parameters as one plain record.
#include <cstdint>
#include <type_traits>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/fx/fx_settings_fields.h"
#include "drevolt/sound/enum_texts.h"

namespace drevolt {

namespace {

// A variant index outside the enumeration's variants reads as variant 0.
template <TextEnum Enum>
Enum variant_or_first(int32_t index) {
  // Guards the cast, so the record gets no enumerator without a variant: with three variants,
  // index 2 is kept, while 3 and -1 give variant 0.
  return index >= 0 && static_cast<size_t>(index) < variant_count<Enum>() ? static_cast<Enum>(index) : Enum{};
}

}  // namespace

FxSettings FxParams::settings() const {
  FxSettings settings;
  // The type of the record field, not that of the parameter, picks the conversion at compile time.
  // A field of any further type falls into the last branch and must satisfy TextEnum.
  for_each_fx_field(*this, [&settings](auto field, const auto& parameter) {
    using Value = std::remove_reference_t<decltype(settings.*field)>;
    if constexpr (std::is_same_v<Value, float>) {
      settings.*field = parameter.plain();
    } else if constexpr (std::is_same_v<Value, bool>) {
      settings.*field = parameter.plain() >= 0.5f;
    } else if constexpr (std::is_same_v<Value, uint8_t>) {
      // Goes through the range's nearest() because a bare cast would cut 2.9 down to 2.
      settings.*field = static_cast<uint8_t>(parameter.range().nearest(parameter.plain()));
    } else {
      settings.*field = variant_or_first<Value>(static_cast<int32_t>(parameter.plain()));
    }
  });
  return settings;
}

}  // namespace drevolt
