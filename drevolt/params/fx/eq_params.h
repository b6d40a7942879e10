/*
 * Declares the equaliser's group: a switch, low and high cuts, three bands and a mix. Each band
 * has a frequency and a gain, and the mid band adds a Q.
 */
#pragma once
#include "drevolt/params/fx/fx_param_group.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// The equaliser effect's parameters, under their bare ids.
class EqParams final : public FxParamGroup {
 public:
  explicit EqParams(const FxSettings& defaults);
  std::vector<framework::ParameterRow> list_parameters() override;

  framework::BoolParameter on;
  // Off at 20 Hz, the bottom of its range.
  framework::FloatParameter lcut;
  framework::FloatParameter lfreq;
  framework::FloatParameter lgain;
  framework::FloatParameter mfreq;
  framework::FloatParameter mgain;
  framework::FloatParameter mq;
  framework::FloatParameter hfreq;
  framework::FloatParameter hgain;
  framework::FloatParameter hcut;
  framework::FloatParameter mix;
};

}  // namespace drevolt
