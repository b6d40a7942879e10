/*
 * Creates the reverb's parameters from a default sound record and hands them out as rows for the
 * enclosing set to prefix. The on switch is derived from the mix, so a mix of 0 starts the reverb
 * off and 0.01 starts it on.
 */
#include "drevolt/params/fx/reverb_params.h"

#include "drevolt/params/fx/fx_param_builders.h"
#include "drevolt/params/fx/fx_value_texts.h"
#include "drevolt/params/enum_param.h"

namespace drevolt {

namespace {

// A sound record carries no pre-delay: every sound starts without one.
constexpr float kDefaultPreDelaySeconds = 0.0f;

}  // namespace

// The pre-delay is held in seconds but shown and typed in milliseconds, so its text and parser
// must change together: the top of the range, 0.25, is shown as 250.
ReverbParams::ReverbParams(const FxSettings& defaults)
    : on("Reverb On", defaults.reverb_mix > 0.0f),
      type(enum_param("Reverb Type", defaults.reverb_type)),
      size(percent_param("Reverb Size", defaults.reverb_size)),
      damp(percent_param("Reverb Damp", defaults.reverb_damp)),
      width(percent_param("Reverb Width", defaults.reverb_width)),
      mix(percent_param("Reverb Mix", defaults.reverb_mix)),
      // Unsmoothed: the reverb crossfades between pre-delay taps itself.
      pre("Reverb Pre-delay", kDefaultPreDelaySeconds,
          {.range = framework::ValueRange::linear(0.0f, 0.25f),
           .unit = " ms",
           .text = seconds_as_ms_text(),
           .parse = ms_to_seconds_parse()}) {}

std::vector<framework::ParameterRow> ReverbParams::list_parameters() {
  return {{"on", on, ""},   {"type", type, ""},   {"size", size, ""}, {"damp", damp, ""},
          {"width", width, ""}, {"mix", mix, ""}, {"pre", pre, ""}};
}

}  // namespace drevolt
