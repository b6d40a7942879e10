#pragma once
#include "drevolt/params/fx/fx_param_group.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The reverb effect's parameters, under their bare ids. The pre-delay is in seconds.
class ReverbParams final : public FxParamGroup {
 public:
  explicit ReverbParams(const FxSettings& defaults);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::BoolParameter on;
  framework::EnumParameter type;
  framework::FloatParameter size;
  framework::FloatParameter damp;
  framework::FloatParameter width;
  framework::FloatParameter mix;
  framework::FloatParameter pre;
};

}  // namespace drevolt
