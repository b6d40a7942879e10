#pragma once
#include "drevolt/params/fx/fx_param_group.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The filter effect's parameters, under their bare ids.
class FilterParams final : public FxParamGroup {
 public:
  explicit FilterParams(const FxSettings& defaults);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::BoolParameter on;
  framework::EnumParameter mode;
  framework::FloatParameter cutoff;
  framework::FloatParameter res;
  framework::FloatParameter mix;
};

}  // namespace drevolt
