/*
 * Builds the filter effect's five parameters from default settings and lists them under short ids
 * in declaration order.
 */
#include "drevolt/params/fx/filter_params.h"

#include "drevolt/params/fx/fx_param_builders.h"
#include "drevolt/params/enum_param.h"

namespace drevolt {

// The switch is derived, not read: it starts on when the default mix is above 0.
FilterParams::FilterParams(const FxSettings& defaults)
    : on("Filter On", defaults.fxfilter_mix > 0.0f),
      mode(enum_param("Filter Mode", defaults.fxfilter_mode)),
      cutoff(freq_param("Filter Cutoff", defaults.fxfilter_cutoff, 20.0f, 20000.0f)),
      res(percent_param("Filter Resonance", defaults.fxfilter_res)),
      mix(percent_param("Filter Mix", defaults.fxfilter_mix)) {}

std::vector<framework::ParameterRow> FilterParams::list_parameters() {
  return {{"on", on, ""}, {"mode", mode, ""}, {"cutoff", cutoff, ""}, {"res", res, ""}, {"mix", mix, ""}};
}

}  // namespace drevolt
