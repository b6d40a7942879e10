/*
 * Builds one chain slot's hidden parameter; the position appears in its name, while the id "kind"
 * is the same for each slot.
 */
#include "drevolt/params/fx/fx_order_slot.h"

#include <string>

#include "drevolt/params/fx/fx_slot_range.h"

namespace drevolt {

FxOrderSlot::FxOrderSlot(size_t position, uint8_t default_value)
    : kind("FX Slot " + std::to_string(position), default_value, kFxSlotRange, kFxSlotFlags) {}

std::vector<framework::ParameterRow> FxOrderSlot::list_parameters() { return {{"kind", kind, ""}}; }

}  // namespace drevolt
