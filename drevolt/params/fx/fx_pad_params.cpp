#include "drevolt/params/fx/fx_pad_params.h"

#include "drevolt/params/fx/fx_slot_range.h"

namespace drevolt {

namespace {

// Every effect's pad starts on its first two panel rows.
constexpr int32_t kDefaultXRow = 0;
constexpr int32_t kDefaultYRow = 1;

}  // namespace

FxPadParams::FxPadParams()
    : x("FX Pad X", kDefaultXRow, kFxSlotRange, kFxSlotFlags), y("FX Pad Y", kDefaultYRow, kFxSlotRange, kFxSlotFlags) {}

std::vector<framework::ParameterRow> FxPadParams::list_parameters() { return {{"x", x, ""}, {"y", y, ""}}; }

}  // namespace drevolt
