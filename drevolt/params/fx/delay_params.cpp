/*
 * Builds the delay's eight parameters from a set of default effect settings and lists them under
 * short ids. The constructor fixes each one's name, range and start value; list_parameters then
 * gives one row per member, in declaration order.
 */
#include "drevolt/params/fx/delay_params.h"

#include "drevolt/params/fx/fx_param_builders.h"
#include "drevolt/params/enum_param.h"

namespace drevolt {

using framework::ValueRange;

// The switch takes its start from the mix: a default of 0.0 builds it off, 0.3 builds it on. Sync
// starts at Off whatever the settings hold.
DelayParams::DelayParams(const FxSettings& defaults)
    : on("Delay On", defaults.delay_mix > 0.0f),
      type(enum_param("Delay Type", defaults.delay_type)),
      sync(enum_param("Delay Sync", SyncDivision::Off)),
      // Unsmoothed: the delay slews its own time, so a change bends the echoes instead.
      time("Delay Time", defaults.delay_time,
           {.range = ValueRange::skewed(0.02f, 2.0f, kSquareRootSkew), .unit = " s", .text = framework::rounded_text(3)}),
      fb("Delay Feedback", defaults.delay_feedback, {.range = ValueRange::linear(0.0f, 0.95f), .smoothing = kFxGlide}),
      lcut(freq_param("Delay Low Cut", defaults.delay_low_cut, 20.0f, 2000.0f)),
      hcut(freq_param("Delay High Cut", defaults.delay_high_cut, 500.0f, 20000.0f)),
      mix(percent_param("Delay Mix", defaults.delay_mix)) {}

std::vector<framework::ParameterRow> DelayParams::list_parameters() {
  return {{"on", on, ""},     {"type", type, ""}, {"sync", sync, ""}, {"time", time, ""},
          {"fb", fb, ""},     {"lcut", lcut, ""}, {"hcut", hcut, ""}, {"mix", mix, ""}};
}

}  // namespace drevolt
