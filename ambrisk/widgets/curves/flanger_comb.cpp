/*
 * Evaluates the flanger's steady-state response at one frequency in complex arithmetic: a delay
 * inside a damped feedback loop, blended with the dry signal and converted to decibels.
 */
#include "ambrisk/widgets/curves/flanger_comb.h"

#include <cmath>
#include <complex>

#include "toolkit/geometry.h"

namespace ambrisk {

namespace {

using toolkit::kTwoPi;

constexpr float kRateHz = 48000.0f;
constexpr float kNoDampingHz = 20000.0f;
constexpr float kLowestDampingHz = 10.0f;
constexpr float kMagnitudeFloor = 0.001f;

using Complex = std::complex<float>;

Complex loop_lowpass(float damping_hz, float w) {
  if (damping_hz >= kNoDampingHz) return 1.0f;
  // The lower limit keeps the coefficient below 1, so the division stays finite at 0 Hz, where the
  // gain is 1.
  const float a = std::exp(-kTwoPi * std::fmax(kLowestDampingHz, damping_hz) / kRateHz);
  return (1.0f - a) / (1.0f - a * std::polar(1.0f, -w));
}

}  // namespace

float flanger_comb_response_db(const FlangerComb& comb, float frequency_hz, float delay_samples) {
  const float w = kTwoPi * frequency_hz / kRateHz;
  const Complex delayed = std::polar(1.0f, -w * delay_samples);
  const Complex wet = delayed / (1.0f - comb.feedback * loop_lowpass(comb.damping_hz, w) * delayed);
  // With mix 0.5, no feedback and 48 samples of delay, 500 Hz arrives half a turn late and cancels
  // the dry signal, leaving the floor of -60 dB.
  const float magnitude = std::abs((1.0f - comb.mix) + comb.mix * wet);
  return 20.0f * std::log10(std::fmax(magnitude, kMagnitudeFloor));
}

}  // namespace ambrisk
