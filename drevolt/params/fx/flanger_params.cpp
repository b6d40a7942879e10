/*
 * Builds the flanger's parameters from default settings and lists them under short ids. Depth and
 * delay are both in milliseconds but have separate ranges, 0.1 to 7 and 1 to 15. The rate is in Hz
 * and comes with a sync choice beside it.
 */
#include "drevolt/params/fx/flanger_params.h"

#include "drevolt/params/fx/fx_param_builders.h"
#include "drevolt/params/enum_param.h"

namespace drevolt {

using framework::ValueRange;

// Sync starts at Off whatever the settings hold, and the switch starts on only for a mix above 0.
// Feedback is signed and its range symmetric, so 0 falls in the middle, which suits the bipolar
// knob the panel gives it.
FlangerParams::FlangerParams(const FxSettings& defaults)
    : on("Flanger On", defaults.flanger_mix > 0.0f),
      rate("Flanger Rate", defaults.flanger_rate,
           {.range = ValueRange::skewed(0.05f, 10.0f, kRateSkew), .smoothing = kFxGlide, .unit = " Hz"}),
      sync(enum_param("Flanger Sync", SyncDivision::Off)),
      depth("Flanger Depth", defaults.flanger_depth,
            {.range = ValueRange::linear(0.1f, 7.0f), .smoothing = kFxGlide, .unit = " ms"}),
      delay("Flanger Delay", defaults.flanger_delay,
            {.range = ValueRange::linear(1.0f, 15.0f), .smoothing = kFxGlide, .unit = " ms"}),
      fb("Flanger Feedback", defaults.flanger_feedback,
         {.range = ValueRange::linear(-0.95f, 0.95f), .smoothing = kFxGlide}),
      mix(percent_param("Flanger Mix", defaults.flanger_mix)),
      shape(enum_param("Flanger Shape", defaults.flanger_shape)),
      phase("Flanger Phase", defaults.flanger_phase,
            {.range = ValueRange::linear(0.0f, 180.0f), .smoothing = kFxGlide, .unit = "°"}),
      damp(freq_param("Flanger Damp", defaults.flanger_damp, 500.0f, 20000.0f)) {}

std::vector<framework::ParameterRow> FlangerParams::list_parameters() {
  return {{"on", on, ""},   {"rate", rate, ""},   {"sync", sync, ""},   {"depth", depth, ""}, {"delay", delay, ""},
          {"fb", fb, ""},   {"mix", mix, ""},     {"shape", shape, ""}, {"phase", phase, ""}, {"damp", damp, ""}};
}

}  // namespace drevolt
