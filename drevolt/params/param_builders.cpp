/*
 * Builds the plugin's common parameter kinds, each with its range, smoothing and text format, and
 * converts decibels to gain.
 */
#include "drevolt/params/param_builders.h"

#include <cmath>

namespace drevolt {

namespace {

constexpr double kGainFloor = 0.001;     // -60 dB, the bottom of every gain range
constexpr double kGainFloorDb = -60.0;

}  // namespace

// The comparison is also false for NaN, which therefore gives 0.
double db_to_gain(double db) { return db > -100.0 ? std::pow(10.0, db / 20.0) : 0.0; }

framework::FloatParameter percent_param(std::string name, float default_value) {
  return framework::FloatParameter(std::move(name), default_value,
                                   {.range = framework::ValueRange::linear(0.0f, 1.0f),
                                    .smoothing = framework::SmoothingKind::linear(20.0f),
                                    .text = framework::rounded_text(2)});
}

framework::FloatParameter gain_param(float default_db, float max_db) {
  const double max_gain = db_to_gain(max_db);
  const double mid_db = (max_db + kGainFloorDb) / 2.0;
  // Solves ratio^skew = 0.5 for the midpoint. With max_db 0 the midpoint is -30 dB, gain 0.0316,
  // ratio 0.0307, so skew is about 0.199. max_db must be above -60, or the ratio has no positive
  // divisor.
  const double skew = std::log(0.5) / std::log((db_to_gain(mid_db) - kGainFloor) / (max_gain - kGainFloor));
  return framework::FloatParameter(
      "Gain", static_cast<float>(db_to_gain(default_db)),
      {.range = framework::ValueRange::skewed(static_cast<float>(kGainFloor), static_cast<float>(max_gain),
                                              static_cast<float>(skew)),
       .smoothing = framework::SmoothingKind::logarithmic(50.0f),
       .unit = " dB",
       .text = framework::gain_db_text(2),
       .parse = framework::gain_db_parse()});
}

}  // namespace drevolt
