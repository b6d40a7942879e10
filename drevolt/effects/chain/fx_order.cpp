/*
 * Places the kinds listed in the slot values first, then offers the eight kinds in turn to fill
 * the gaps.
 */
#include "drevolt/effects/chain/fx_order.h"

namespace drevolt {

// For example, {3, 3, 0, 1} gives Chorus, Filter, Distortion, Flanger and then the rest ascending.
FxOrder parse_fx_order(std::span<const std::int32_t> values) {
  FxOrder order{};
  FxFlags placed{};
  std::size_t count = 0;
  const auto place = [&](std::size_t kind) {
    if (placed[kind] || count == kFxKindCount) return;
    placed[kind] = 1;
    order[count++] = static_cast<FxKind>(kind);
  };
  for (const std::int32_t value : values) {
    if (value >= 1 && value <= static_cast<std::int32_t>(kFxKindCount)) place(static_cast<std::size_t>(value - 1));
  }
  for (std::size_t kind = 0; kind < kFxKindCount; ++kind) place(kind);
  return order;
}

}  // namespace drevolt
