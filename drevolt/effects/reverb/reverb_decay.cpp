/*
 * Turns size and damp into decay times, a damping pole and per-line loop gains, then averages
 * those loops over frequency to find the output gain that offsets their build-up.
 */
#include "drevolt/effects/reverb/reverb_decay.h"

#include <cmath>
#include <complex>

#include "drevolt/two_pi.h"

namespace drevolt {

float reverb_decay_time_s(ReverbType type, float size) {
  switch (type) {
    case ReverbType::Hall:
      return std::pow(12.0f, size);
    case ReverbType::Plate:
      return 0.8f * std::pow(10.0f, size);
    case ReverbType::Room:
    default:
      // The logarithm's argument runs from 0.7 to 0.98, so the time stays positive: about 0.6 s at
      // size 0 and 10.7 s at size 1.
      return -4134.0f / (44100.0f * std::log10(0.28f * size + 0.7f));
  }
}

float reverb_damping_hz(float damp) { return 20000.0f * std::pow(20.0f, -damp); }

float reverb_damping_pole(float damp, float sample_rate) {
  return std::exp(-kTwoPi<float> * reverb_damping_hz(damp) / sample_rate);
}

TankInputs line_loop_inputs(std::size_t length, float decay_s, float sample_rate, float damping_pole) {
  // A line of 4410 samples at 44100 Hz with a 1 s decay passes ten times, so each pass loses 6 dB
  // and g is about 0.5.
  const float g = std::pow(10.0f, -3.0f * static_cast<float>(length) / (decay_s * sample_rate));
  const float g2 = g * g;
  return {g, g2 * g2, damping_pole};
}

namespace {

// Mean over octave-spaced frequencies from 31.25 Hz (always included) up to 8000 Hz and below
// 0.45 of the rate of term(P), P the power gain of one pass through the mean loop.
template <typename Term>
float mean_loop_term(std::span<const TankInputs> lines, float sample_rate, Term term) {
  float g = 0.0f, b = 0.0f, a = 0.0f;
  for (const TankInputs& line : lines) {
    g += line.decay;
    b += line.bright;
    a += line.damping;
  }
  const auto count = static_cast<float>(lines.size());
  g /= count;
  b /= count;
  a /= count;
  // This factor makes h equal 1 at zero frequency, where the loop gain is then g alone.
  const float k = (1.0f - a) * (1.0f - b);

  float sum = 0.0f;
  int frequencies = 0;
  for (float f = 31.25f; f <= 8000.0f; f *= 2.0f) {
    // Counting the first frequency regardless keeps the final division from being by zero.
    if (frequencies > 0 && !(f < 0.45f * sample_rate)) break;
    const float w = kTwoPi<float> * f / sample_rate;
    const std::complex<float> h = b + k / (1.0f - a * std::polar(1.0f, -w));
    const float p = g * g * std::norm(h);
    sum += term(p);
    ++frequencies;
  }
  return sum / static_cast<float>(frequencies);
}

}  // namespace

float room_output_gain(std::span<const TankInputs> left_combs, float sample_rate) {
  // 1 / (1 - p) sums the power of all passes, the first included; the hall's p / (1 - p) starts
  // one pass later. Both need p below 1.
  const float m = mean_loop_term(left_combs, sample_rate, [](float p) { return 1.0f / (1.0f - p); });
  return 0.0637f / std::sqrt(m);
}

float hall_output_gain(std::span<const TankInputs> lines, float sample_rate) {
  const float m = mean_loop_term(lines, sample_rate, [](float p) { return p / (1.0f - p); });
  return 1.95f / std::sqrt(m);
}

}  // namespace drevolt
