/*
 * Builds the float parameters for frequencies and equaliser gains, so that effects sharing them
 * get the same range shape, glide and texts. Both frequency builders start from one option set;
 * the variant with an off end then replaces only the text and the parser, so range and glide stay
 * the same in both.
 */
#include "drevolt/params/fx/fx_param_builders.h"

#include "drevolt/params/fx/fx_value_texts.h"

namespace drevolt {

namespace {

// Gives the low octaves more of a knob's travel than a linear range would.
constexpr float kFrequencySkew = 0.25f;
constexpr float kEqGainLimitDb = 18.0f;

framework::FloatOptions freq_options(float min_hz, float max_hz) {
  return {.range = framework::ValueRange::skewed(min_hz, max_hz, kFrequencySkew),
          .smoothing = kFxGlide,
          .text = framework::hz_khz_text(0),
          .parse = framework::hz_khz_parse()};
}

}  // namespace

framework::FloatParameter freq_param(std::string name, float default_hz, float min_hz, float max_hz) {
  return framework::FloatParameter(std::move(name), default_hz, freq_options(min_hz, max_hz));
}

framework::FloatParameter freq_param_with_off(std::string name, float default_hz, float min_hz, float max_hz,
                                              float off_threshold_hz) {
  framework::FloatOptions options = freq_options(min_hz, max_hz);
  // The minimum goes along with the threshold because the text needs both to tell which end of the
  // range is off.
  options.text = freq_or_off_text(off_threshold_hz, min_hz);
  // Takes the same threshold as the text, so that a typed "Off" gives a value that is shown as
  // "Off" again.
  options.parse = freq_or_off_parse(off_threshold_hz);
  return framework::FloatParameter(std::move(name), default_hz, std::move(options));
}

framework::FloatParameter eq_gain_param(std::string name, float default_db) {
  return framework::FloatParameter(std::move(name), default_db,
                                   {.range = framework::ValueRange::linear(-kEqGainLimitDb, kEqGainLimitDb),
                                    .smoothing = kFxGlide,
                                    .unit = " dB",
                                    .text = framework::rounded_text(2)});
}

}  // namespace drevolt
