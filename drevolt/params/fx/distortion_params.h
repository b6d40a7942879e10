/*
 * Declares the group that holds the distortion's switch, shape choice and continuous values as
 * public members, which the panel rows and the modulation target table reach directly.
 */
#pragma once
#include "drevolt/params/fx/fx_param_group.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The distortion effect's parameters, under their bare ids.
class DistortionParams final : public FxParamGroup {
 public:
  explicit DistortionParams(const FxSettings& defaults);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::BoolParameter on;
  framework::FloatParameter drive;
  framework::FloatParameter tone;
  framework::FloatParameter mix;
  framework::EnumParameter shape;
  // Runs from -1 to 1, so 0 is its middle.
  framework::FloatParameter bias;
  framework::FloatParameter lcut;
  framework::FloatParameter pres;
  framework::FloatParameter xover;
  framework::FloatParameter keep;
};

}  // namespace drevolt
