/*
 * Builds the chorus parameters from a set of default settings and lists them under short ids. The
 * defaults supply the starting values, while the ranges, units and glides are fixed here.
 */
#include "drevolt/params/fx/chorus_params.h"

#include "drevolt/params/fx/fx_param_builders.h"
#include "drevolt/params/enum_param.h"

namespace drevolt {

using framework::ValueRange;

namespace {

constexpr float kToneMinHz = 1000.0f;
// Passed twice for the tone, as the top of its range and as the last argument, so a change here
// moves both.
constexpr float kToneMaxHz = 20000.0f;

}  // namespace

// The on switch has no default of its own: a default mix of 0 starts it off, anything above starts
// it on. Sync starts at Off, so the default rate applies until a division is chosen.
ChorusParams::ChorusParams(const FxSettings& defaults)
    : on("Chorus On", defaults.chorus_mix > 0.0f),
      rate("Chorus Rate", defaults.chorus_rate,
           {.range = ValueRange::skewed(0.05f, 10.0f, kRateSkew), .smoothing = kFxGlide, .unit = " Hz"}),
      sync(enum_param("Chorus Sync", SyncDivision::Off)),
      depth("Chorus Depth", defaults.chorus_depth,
            {.range = ValueRange::linear(0.0f, 15.0f), .smoothing = kFxGlide, .unit = " ms"}),
      delay("Chorus Delay", defaults.chorus_delay,
            {.range = ValueRange::linear(1.0f, 25.0f), .smoothing = kFxGlide, .unit = " ms"}),
      mix(percent_param("Chorus Mix", defaults.chorus_mix)),
      voices("Chorus Voices", defaults.chorus_voices, framework::IntRange(1, 4)),
      spread(percent_param("Chorus Spread", defaults.chorus_spread)),
      shape(enum_param("Chorus Shape", defaults.chorus_shape)),
      phase("Chorus Phase", defaults.chorus_phase,
            {.range = ValueRange::linear(0.0f, 180.0f), .smoothing = kFxGlide, .unit = "°"}),
      tone(freq_param_with_off("Chorus Tone", defaults.chorus_tone, kToneMinHz, kToneMaxHz, kToneMaxHz)),
      drift(percent_param("Chorus Drift", defaults.chorus_drift)) {}

// A new member needs a row here as well as an initializer above.
std::vector<framework::ParameterRow> ChorusParams::list_parameters() {
  return {{"on", on, ""},         {"rate", rate, ""},   {"sync", sync, ""},     {"depth", depth, ""},
          {"delay", delay, ""},   {"mix", mix, ""},     {"voices", voices, ""}, {"spread", spread, ""},
          {"shape", shape, ""},   {"phase", phase, ""}, {"tone", tone, ""},     {"drift", drift, ""}};
}

}  // namespace drevolt
