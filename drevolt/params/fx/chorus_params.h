/*
 * Declares the chorus parameters as public members, which the modulation code reads directly and
 * which are also listed by id.
 */
#pragma once
#include "drevolt/params/fx/fx_param_group.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The chorus effect's parameters, under their bare ids.
class ChorusParams final : public FxParamGroup {
 public:
  explicit ChorusParams(const FxSettings& defaults);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::BoolParameter on;
  // The free rate in Hz; TempoSync overwrites it in the settings while `sync` names a division.
  framework::FloatParameter rate;
  framework::EnumParameter sync;
  framework::FloatParameter depth;
  framework::FloatParameter delay;
  framework::FloatParameter mix;
  framework::IntParameter voices;
  framework::FloatParameter spread;
  framework::EnumParameter shape;
  framework::FloatParameter phase;
  framework::FloatParameter tone;
  framework::FloatParameter drift;
};

}  // namespace drevolt
