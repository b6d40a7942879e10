/*
 * Declares the rotary speaker's parameter group, with public members so that the settings walk and
 * the sound changes can reach them directly.
 */
#pragma once
#include "drevolt/params/fx/fx_param_group.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The rotary speaker's parameters, under their bare ids.
class RotaryParams final : public FxParamGroup {
 public:
  explicit RotaryParams(const FxSettings& defaults);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::BoolParameter on;
  framework::EnumParameter speed;
  framework::BoolParameter brake;
  // In metres, 0.4 to 2.
  framework::FloatParameter dist;
  // In degrees, 0 to 180.
  framework::FloatParameter spread;
  framework::FloatParameter bal;
  framework::FloatParameter mix;
};

}  // namespace drevolt
