/*
 * Builds the equaliser's parameters from default settings and lists them under short ids. The two
 * cuts differ from the band frequencies in having an off point, which sits at the end of their
 * range.
 */
#include "drevolt/params/fx/eq_params.h"

#include "drevolt/params/fx/fx_param_builders.h"

namespace drevolt {

namespace {

// Used twice for the low cut, as the bottom of its range and as its off point, so both move
// together if it changes. The high cut does the same with its top.
constexpr float kLowCutMinHz = 20.0f;
constexpr float kHighCutMaxHz = 20000.0f;

}  // namespace

// As with the other effects, a default mix of 0 starts the switch off.
EqParams::EqParams(const FxSettings& defaults)
    : on("EQ On", defaults.eq_mix > 0.0f),
      lcut(freq_param_with_off("EQ Low Cut", defaults.eq_low_cut, kLowCutMinHz, 1000.0f, kLowCutMinHz)),
      lfreq(freq_param("EQ Low Freq", defaults.eq_low_freq, 30.0f, 500.0f)),
      lgain(eq_gain_param("EQ Low Gain", defaults.eq_low_gain)),
      mfreq(freq_param("EQ Mid Freq", defaults.eq_mid_freq, 100.0f, 10000.0f)),
      mgain(eq_gain_param("EQ Mid Gain", defaults.eq_mid_gain)),
      mq("EQ Mid Q", defaults.eq_mid_q,
         {.range = framework::ValueRange::skewed(0.3f, 8.0f, kRateSkew), .smoothing = kFxGlide}),
      hfreq(freq_param("EQ High Freq", defaults.eq_high_freq, 1000.0f, 16000.0f)),
      hgain(eq_gain_param("EQ High Gain", defaults.eq_high_gain)),
      hcut(freq_param_with_off("EQ High Cut", defaults.eq_high_cut, 1000.0f, kHighCutMaxHz, kHighCutMaxHz)),
      mix(percent_param("EQ Mix", defaults.eq_mix)) {}

std::vector<framework::ParameterRow> EqParams::list_parameters() {
  return {{"on", on, ""},       {"lcut", lcut, ""},   {"lfreq", lfreq, ""}, {"lgain", lgain, ""},
          {"mfreq", mfreq, ""}, {"mgain", mgain, ""}, {"mq", mq, ""},       {"hfreq", hfreq, ""},
          {"hgain", hgain, ""}, {"hcut", hcut, ""},   {"mix", mix, ""}};
}

}  // namespace drevolt
