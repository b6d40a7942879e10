#pragma once
#include <cstddef>
#include <cstdint>

#include "drevolt/params/fx/fx_param_group.h"

namespace drevolt {

// One position of the effect chain: 0 is empty, 1 to 8 the effect whose FxKind is the value
// minus 1. The range reaches 15 and the chain reads 9 to 15 as empty. Hidden and not
// automatable: the editor's rack reorders it.
class FxOrderSlot final : public FxParamGroup {
 public:
  // `position` counts from 1 and names the slot ("FX Slot 3").
  FxOrderSlot(size_t position, uint8_t default_value);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::IntParameter kind;
};

}  // namespace drevolt
