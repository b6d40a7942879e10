#pragma once
#include "framework/params/parameter.h"
#include "framework/params/value_range.h"

namespace drevolt {

// The FX order slots and the pad axes share a range of 0 to 15, wider than their meaningful
// values, and only the editor's effect rack and XY pads edit them: hidden from hosts and not
// automatable.
inline const framework::IntRange kFxSlotRange{0, 15};
inline constexpr uint32_t kFxSlotFlags = framework::kFlagHidden | framework::kFlagNonAutomatable;

}  // namespace drevolt
