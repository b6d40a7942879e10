#pragma once
// Builders of the float parameters that several effects share (percent_param, which the main
// set uses too, is in drevolt/params/param_builders.h). Main thread, at construction.
#include <string>

#include "drevolt/params/param_builders.h"
#include "framework/params/float_parameter.h"

namespace drevolt {

// How most effect floats glide to a new value.
inline constexpr framework::SmoothingKind kFxGlide = framework::SmoothingKind::linear(20.0f);

// Skews of the effect ranges that are not frequencies: a square root for drive and delay time,
// and 2^-1.5 (as its nearest float) for rates and Q, which need fine steps at the low end.
inline constexpr float kSquareRootSkew = 0.5f;
inline constexpr float kRateSkew = 0.35355338f;

// A frequency in hertz, skewed towards the bottom (k 0.25), shown and typed as "25 Hz" or
// "2.0 kHz"; glides over 20 ms.
framework::FloatParameter freq_param(std::string name, float default_hz, float min_hz, float max_hz);

// freq_param whose end at `off_threshold_hz` reads and types as "Off" (freq_or_off_text).
framework::FloatParameter freq_param_with_off(std::string name, float default_hz, float min_hz, float max_hz,
                                              float off_threshold_hz);

// An equaliser band gain, -18 to 18 dB, shown with two decimals; glides over 20 ms.
framework::FloatParameter eq_gain_param(std::string name, float default_db);

}  // namespace drevolt
