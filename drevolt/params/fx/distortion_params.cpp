/*
 * Sets up the distortion's ten parameters from default settings and lists them under short ids.
 * Each default goes to its own parameter, except that the switch's start is worked out from the
 * mix. Header, initialiser list and rows keep one member order.
 */
#include "drevolt/params/fx/distortion_params.h"

#include "drevolt/params/fx/fx_param_builders.h"
#include "drevolt/params/enum_param.h"

namespace drevolt {

using framework::ValueRange;

// A default mix of exactly 0 builds the effect switched off; anything above 0 builds it on.
DistortionParams::DistortionParams(const FxSettings& defaults)
    : on("Dist On", defaults.dist_mix > 0.0f),
      drive("Dist Drive", defaults.dist_drive,
            {.range = ValueRange::skewed(1.0f, 20.0f, kSquareRootSkew), .smoothing = kFxGlide}),
      tone(percent_param("Dist Tone", defaults.dist_tone)),
      mix(percent_param("Dist Mix", defaults.dist_mix)),
      shape(enum_param("Dist Shape", defaults.dist_shape)),
      bias("Dist Bias", defaults.dist_bias, {.range = ValueRange::linear(-1.0f, 1.0f), .smoothing = kFxGlide}),
      lcut(freq_param("Dist Low Cut", defaults.dist_low_cut, 20.0f, 800.0f)),
      pres("Dist Presence", defaults.dist_presence,
           {.range = ValueRange::linear(0.0f, 12.0f), .smoothing = kFxGlide, .unit = " dB"}),
      xover(freq_param("Dist Crossover", defaults.dist_xover, 60.0f, 500.0f)),
      keep(percent_param("Dist Keep", defaults.dist_keep)) {}

std::vector<framework::ParameterRow> DistortionParams::list_parameters() {
  // Ids such as "on" and "mix" recur in the other effect groups, so an id is unique only within
  // its group.
  return {{"on", on, ""},       {"drive", drive, ""}, {"tone", tone, ""}, {"mix", mix, ""},
          {"shape", shape, ""}, {"bias", bias, ""},   {"lcut", lcut, ""}, {"pres", pres, ""},
          {"xover", xover, ""}, {"keep", keep, ""}};
}

}  // namespace drevolt
