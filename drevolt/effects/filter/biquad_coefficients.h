#pragma once
#include "drevolt/effects/eq/eq_band.h"

namespace drevolt {

// A biquad normalised to a0 = 1 in single precision, for the float-only effects:
// y = b0 x + b1 x[-1] + b2 x[-2] - a1 y[-1] - a2 y[-2].
struct FloatBiquadCoefficients {
  float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

// The double-precision cookbook design of the band, each coefficient rounded to float. Pure.
FloatBiquadCoefficients biquad_coefficients(const EqBand& band, float sample_rate);

}  // namespace drevolt
