/*
 * Turns cut-offs in Hz into one-pole coefficients and evaluates the magnitude responses of the
 * filters they describe. Both directions share one coefficient formula and its clamp, so a
 * computed curve matches a filter run with the same coefficients.
 */
#include "drevolt/effects/delay/loop_filter.h"

#include <cmath>
#include <complex>

#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr float kLowCutOffHz = 20.0f;
constexpr float kHighCutOffHz = 20000.0f;
constexpr float kMinCutoffHz = 10.0f;
constexpr float kMaxCutoffPerRate = 0.45f;

float one_pole_coefficient(float cutoff_hz, float sample_rate) {
  const float fc = safe_clamp(cutoff_hz, kMinCutoffHz, kMaxCutoffPerRate * sample_rate);
  // The share of the remaining distance the filter state covers per sample: 1000 Hz at a rate of
  // 48000 gives about 0.123.
  return 1.0f - std::exp(-kTwoPi<float> * fc / sample_rate);
}

// a / (1 - (1 - a) e^-jw); a coefficient of 0 passes nothing.
std::complex<float> one_pole_lowpass(float a, float omega) {
  // Without this, a coefficient of 0 at 0 Hz would divide 0 by 0.
  if (a == 0.0f) return 0.0f;
  return a / (1.0f - (1.0f - a) * std::polar(1.0f, -omega));
}

}  // namespace

LoopFilterCoefficients loop_filter_coefficients(float low_cut_hz, float high_cut_hz, float sample_rate) {
  LoopFilterCoefficients c;
  // Written as negations so that only the knob ends switch off, as in the comparisons' plain reading.
  if (!(low_cut_hz <= kLowCutOffHz)) c.low_cut = one_pole_coefficient(low_cut_hz, sample_rate);
  if (!(high_cut_hz >= kHighCutOffHz)) c.high_cut = one_pole_coefficient(high_cut_hz, sample_rate);
  return c;
}

float loop_filter_response(LoopFilterCoefficients coefficients, float frequency_hz, float sample_rate) {
  const float omega = kTwoPi<float> * frequency_hz / sample_rate;
  const std::complex<float> high_cut = one_pole_lowpass(coefficients.high_cut, omega);
  const std::complex<float> low_cut = one_pole_lowpass(coefficients.low_cut, omega);
  return std::abs(high_cut * (1.0f - low_cut));
}

float lowpass_response(float cutoff_hz, float frequency_hz, float sample_rate) {
  const float a = one_pole_coefficient(cutoff_hz, sample_rate);
  const float omega = kTwoPi<float> * frequency_hz / sample_rate;
  // The denominator is the length of 1 - (1 - a) e^-jw from its real and imaginary parts; at 0 Hz
  // it equals a, so the gain is 1.
  return a / std::hypot(1.0f - (1.0f - a) * std::cos(omega), (1.0f - a) * std::sin(omega));
}

}  // namespace drevolt
