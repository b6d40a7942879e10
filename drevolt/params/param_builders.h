#pragma once
// Parameter builders shared by the main set and the effect set. Main thread, at construction.
#include <string>

#include "framework/params/float_parameter.h"

namespace drevolt {

// A 0-to-1 FloatParameter: Linear range, Linear 20 ms smoothing, two decimals ("0.20"), no unit.
framework::FloatParameter percent_param(std::string name, float default_value);

// The FloatParameter "Gain": a linear gain from -60 dB (0.001) up to max_db, skewed so that the
// decibel midpoint between the two sits at normalized 0.5; shown and typed in dB.
framework::FloatParameter gain_param(float default_db, float max_db);

// Decibels to a linear gain, 0 at -100 dB and below.
double db_to_gain(double db);

}  // namespace drevolt
