/*
 * Declares the group that holds the flanger's switch, sync and shape choices and continuous values
 * as public members, which the panel rows and the modulation target table reach directly.
 */
#pragma once
#include "drevolt/params/fx/fx_param_group.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The flanger effect's parameters, under their bare ids.
class FlangerParams final : public FxParamGroup {
 public:
  explicit FlangerParams(const FxSettings& defaults);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::BoolParameter on;
  framework::FloatParameter rate;
  framework::EnumParameter sync;
  framework::FloatParameter depth;
  framework::FloatParameter delay;
  // Signed, from -0.95 to 0.95; 0 means no feedback.
  framework::FloatParameter fb;
  framework::FloatParameter mix;
  framework::EnumParameter shape;
  framework::FloatParameter phase;
  framework::FloatParameter damp;
};

}  // namespace drevolt
