#pragma once
#include "drevolt/params/fx/fx_param_group.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The delay effect's parameters, under their bare ids. The time is in seconds.
class DelayParams final : public FxParamGroup {
 public:
  explicit DelayParams(const FxSettings& defaults);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::BoolParameter on;
  framework::EnumParameter type;
  framework::EnumParameter sync;
  framework::FloatParameter time;
  framework::FloatParameter fb;
  framework::FloatParameter lcut;
  framework::FloatParameter hcut;
  framework::FloatParameter mix;
};

}  // namespace drevolt
