/*
 * Evaluates the ladder's frequency response directly with complex node equations, then divides by
 * the gain at 0 Hz. It shares the resistor and capacitor constants with the audio filter but has
 * no sample rate, so the bilinear rule's frequency warping near half the sample rate does not
 * appear in the curve.
 */
#include "drevolt/synthesis/compact/octave_filter_response.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "drevolt/safe_math.h"
#include "drevolt/synthesis/compact/octave_filter.h"
#include "drevolt/two_pi.h"

namespace drevolt {

float octave_filter_response(unsigned octave, float scale, float frequency_hz) {
  using Complex = std::complex<double>;
  const std::size_t row = std::min<std::size_t>(octave, kOctaveFilters - 1);
  // A scale of 10 is clamped to 4, so row 0 gets 4 * 33 nF = 132 nF.
  const float capacitor = safe_clamp(scale, kMinCapacitorScale, kMaxCapacitorScale) * kOctaveCapacitors[row];
  const double susceptance = kTwoPi<double> * static_cast<double>(frequency_hz) * static_cast<double>(capacitor);
  const double g_in = 1.0 / kLadderInputOhms;
  const double g_mid = 1.0 / kLadderMiddleOhms;
  const double g_out = 1.0 / kLadderOuterOhms;
  const double g_load = 1.0 / kLadderLoadOhms;
  const Complex jb(0.0, susceptance);

  // Tridiagonal node equations for a unit input, eliminated forward and solved back for node 3.
  const Complex d1 = g_in + g_mid + jb;
  // Node 1 is folded into node 2 here, and node 2 into node 3 below, so d1, d2 and d3 must be
  // computed in this order.
  const Complex d2 = g_mid + g_out + jb - g_mid * g_mid / d1;
  const Complex r2 = g_mid * g_in / d1;
  const Complex d3 = g_out + g_load + jb - g_out * g_out / d2;
  // At 0 Hz this comes to about 0.1049, which the division by dc_gain turns into 1.
  const Complex v3 = g_out * r2 / d2 / d3;

  const double dc_gain = static_cast<double>(kLadderDcGain);
  return static_cast<float>(std::hypot(v3.real(), v3.imag()) / dc_gain);
}

}  // namespace drevolt
