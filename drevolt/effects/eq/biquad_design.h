#pragma once

#include "drevolt/effects/eq/eq_band.h"

namespace drevolt {

// Coefficients of one biquad normalised to a0 = 1:
// y = b0 x + b1 x[-1] + b2 x[-2] - a1 y[-1] - a2 y[-2].
struct BiquadCoefficients {
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

  bool operator==(const BiquadCoefficients&) const = default;
};

// The audio-EQ cookbook designs; the frequency is held within 10 Hz .. 0.49 * rate. Off or
// unknown kinds give the low-pass. Pure: the distortion, the rotary and the editor's plots share it.
BiquadCoefficients design_biquad(const EqBand& band, float sample_rate);

// The equaliser's own designs: magnitude-matched shelves, peak and high cut, which keep their
// analogue shape near Nyquist; the cookbook design stands in where a match has no real solution
// or gives a non-finite coefficient, and always for the low cut. Pure.
BiquadCoefficients design_eq_band(const EqBand& band, float sample_rate);

}  // namespace drevolt
