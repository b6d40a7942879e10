#pragma once
#include "drevolt/params/fx/fx_param_group.h"

namespace drevolt {

// The XY pad's axis choices of one effect: row indices into that effect's panel rows. Hidden
// and not automatable: the editor's pad sets them.
class FxPadParams final : public FxParamGroup {
 public:
  FxPadParams();
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::IntParameter x;
  framework::IntParameter y;
};

}  // namespace drevolt
