/*
 * Converts the effect order between a list of kinds and the slot parameters, reading it one way
 * and building normalized changes the other.
 */
#include "drevolt/params/fx/fx_order_params.h"

#include "drevolt/effects/chain/fx_order.h"

namespace drevolt {

FxOrder FxParams::effect_order() const {
  std::array<int32_t, kFxSlotCount> values{};
  for (size_t n = 0; n < kFxSlotCount; ++n) values[n] = fx_order[n].kind.value();
  return parse_fx_order(values);
}

std::array<ParameterChange, kFxSlotCount> fx_order_param_changes(FxParams& fx, std::span<const FxKind> order) {
  return framework::make_elements<ParameterChange, kFxSlotCount>([&](size_t n) {
    const size_t slot = n - 1;
    // The size test comes first, so a short list is never read past its end: with two kinds, slots
    // 2 to 7 get 0.
    const int32_t value = slot < order.size() ? static_cast<int32_t>(fx_index(order[slot])) + 1 : 0;
    framework::IntParameter& kind = fx.fx_order[slot].kind;
    return ParameterChange{kind, kind.normalize(static_cast<float>(value))};
  });
}

}  // namespace drevolt
