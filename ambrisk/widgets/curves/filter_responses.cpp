/*
 * Computes how strongly the effects' filters pass a single frequency, from formulas rather than by
 * running audio through them. The crossover and low cut use a frequency ratio warped as in a
 * bilinear-transform filter. The presence shelf and the EQ bands get their coefficients from the
 * drevolt design functions and share one biquad magnitude formula. The tone blend is worked out in
 * complex numbers and multiplied by the shelf's gain. Each call designs the biquads it needs
 * afresh, so nothing has to be set up first.
 */
#include "ambrisk/widgets/curves/filter_responses.h"

#include <cmath>

#include "drevolt/effects/eq/biquad_design.h"
#include "drevolt/safe_math.h"
#include "toolkit/geometry.h"

namespace ambrisk {

namespace {

using toolkit::kTwoPi;

constexpr float kPi = 3.1415927f;
constexpr float kTonePoleHz = 1000.0f;
constexpr float kPresenceShelfHz = 3000.0f;
// Equals -240 dB.
constexpr double kSquaredFloor = 1e-24;

// The prewarped ratio of a frequency to a corner.
float prewarped_ratio(float corner_hz, float frequency_hz, float sample_rate) {
  // The ratio is 1 at the corner whatever the sample rate. The tangent climbs without bound
  // towards half the sample rate, so both frequencies belong below it.
  return std::tan(kPi * frequency_hz / sample_rate) / std::tan(kPi * corner_hz / sample_rate);
}

// sin²(π f / fs), the variable of the biquad magnitude formula.
double biquad_phi(float frequency_hz, float sample_rate) {
  // Runs from 0 at 0 Hz to 1 at half the sample rate; 12000 Hz at a rate of 48000 gives 0.5.
  const double s = std::sin(2.0 * 3.141592653589793 * double(frequency_hz) / double(sample_rate) * 0.5);
  return s * s;
}

// The squared magnitude of a normalised biquad, floored so its logarithm stays finite.
double biquad_squared_magnitude(const drevolt::BiquadCoefficients& c, double phi) {
  const double b_sum = c.b0 + c.b1 + c.b2;
  const double b_alt = c.b0 - c.b1 + c.b2;
  const double a_sum = 1.0 + c.a1 + c.a2;
  const double a_alt = 1.0 - c.a1 + c.a2;
  // At phi 0 this leaves the squared plain sum of the coefficients and at phi 1 the squared
  // alternating sum, the filter's gains at 0 Hz and at half the sample rate. The denominator has
  // the same form with its leading coefficient fixed at 1, so the coefficients must already be
  // normalised.
  const double numerator = (1.0 - phi) * b_sum * b_sum + phi * b_alt * b_alt - 16.0 * phi * (1.0 - phi) * c.b0 * c.b2;
  const double denominator = (1.0 - phi) * a_sum * a_sum + phi * a_alt * a_alt - 16.0 * phi * (1.0 - phi) * c.a2;
  return drevolt::nan_max(numerator / denominator, kSquaredFloor);
}

// The presence shelf's coefficients as the effect holds them: in single precision.
drevolt::BiquadCoefficients rounded_to_float(const drevolt::BiquadCoefficients& c) {
  const auto f = [](double v) { return double(static_cast<float>(v)); };
  return {f(c.b0), f(c.b1), f(c.b2), f(c.a1), f(c.a2)};
}

float tone_blend_magnitude(float tone, float frequency_hz, float sample_rate) {
  // The pole of a one-pole low-pass with its corner near 1 kHz; the factor 1 - p below gives it
  // unity gain at 0 Hz.
  const float p = std::exp(-kTwoPi * kTonePoleHz / sample_rate);
  const float w = kTwoPi * frequency_hz / sample_rate;
  // (1 - p) / (1 - p e^{-jw}) = (1 - p)(1 - p cos w - j p sin w) / |1 - p e^{-jw}|²
  const float re_den = 1.0f - p * std::cos(w);
  const float im_den = p * std::sin(w);
  const float norm = re_den * re_den + im_den * im_den;
  const float lp_re = (1.0f - p) * re_den / norm;
  const float lp_im = -(1.0f - p) * im_den / norm;
  const float m = drevolt::safe_clamp(tone, 0.0f, 1.0f);
  // Dry and filtered signals are added as complex values because the low-pass shifts phase, and
  // adding magnitudes would overstate the sum. A tone of 1 gives exactly 1 at any frequency; a
  // tone of 0 leaves the low-pass alone.
  return std::hypot((1.0f - m) * lp_re + m, (1.0f - m) * lp_im);
}

}  // namespace

float filter_response_2nd(float cutoff_hz, float frequency_hz, float sample_rate) {
  const float r = prewarped_ratio(drevolt::nan_max(cutoff_hz, 20.0f), frequency_hz, sample_rate);
  const float r4 = r * r * r * r;
  // At the cutoff r4 is 1, so the result is the square root of 0.5, about 0.707 or -3 dB.
  return std::sqrt(r4 / (1.0f + r4));
}

CrossoverResponse filter_response_4th(float crossover_hz, float frequency_hz, float sample_rate) {
  const float r = prewarped_ratio(crossover_hz, frequency_hz, sample_rate);
  const float r4 = r * r * r * r;
  // Both branches are 0.5, or -6 dB, at the crossover, and the shared denominator makes them sum
  // to 1.
  return {1.0f / (1.0f + r4), r4 / (1.0f + r4)};
}

float filter_response_gain(float tone, float presence_db, float frequency_hz, float sample_rate) {
  const drevolt::EqBand shelf{drevolt::EqBandKind::HighShelf, kPresenceShelfHz, presence_db, 0.0f};
  const drevolt::BiquadCoefficients c = rounded_to_float(drevolt::design_biquad(shelf, sample_rate));
  const double squared = biquad_squared_magnitude(c, biquad_phi(frequency_hz, sample_rate));
  // Goes through decibels and back, which amounts to a square root: a squared magnitude of 4 is
  // about 6.02 dB and returns 2.
  const double shelf_magnitude = std::pow(10.0, 10.0 * std::log10(squared) / 20.0);
  return tone_blend_magnitude(tone, frequency_hz, sample_rate) * static_cast<float>(shelf_magnitude);
}

float eq_response_db(const drevolt::EqBandSettings& settings, float frequency_hz, float sample_rate) {
  const double phi = biquad_phi(frequency_hz, sample_rate);
  double sum_db = 0.0;
  for (const drevolt::EqBand& band : drevolt::eq_bands(settings)) {
    if (band.kind == drevolt::EqBandKind::Off) continue;
    // The bands act in series, so their gains multiply and their decibels add: +6 dB and -6 dB at
    // the same frequency cancel. All bands share the phi computed once above.
    sum_db += 10.0 * std::log10(biquad_squared_magnitude(drevolt::design_eq_band(band, sample_rate), phi));
  }
  return static_cast<float>(sum_db);
}

}  // namespace ambrisk
