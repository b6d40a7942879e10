#pragma once
#include <cstdint>
#include <span>

#include "drevolt/effects/chain/fx_kind.h"

namespace drevolt {

// The chain order from the effect-order slot values (kind + 1; 0 is an empty slot). Values
// outside 1..8 are skipped, a repeated kind keeps its first place, and the kinds still missing
// follow in increasing order, so the result is always a permutation. Pure.
FxOrder parse_fx_order(std::span<const std::int32_t> values);

}  // namespace drevolt
