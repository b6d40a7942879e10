#pragma once
// The chain order as the eight FX order slots hold it; FxParams::effect_order reads it back.
#include <array>
#include <span>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/fx/parameter_change.h"

namespace drevolt {

// The eight changes, slot 1 first, that store `order` in the FX order slots: slot n gets the
// n-th kind + 1, or 0 (empty) past the list's end; kinds past the eighth are ignored. Editor
// thread, for the effect rack's drop.
std::array<ParameterChange, kFxSlotCount> fx_order_param_changes(FxParams& fx, std::span<const FxKind> order);

}  // namespace drevolt
