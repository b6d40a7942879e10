/*
 * Derives the distortion's smoothing factors, filter poles and crossfade step from the sample
 * rate.
 */
#include "drevolt/effects/distortion/distortion_coefficients.h"

#include <cmath>

#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr float kToneHz = 1000.0f;
constexpr float kDcBlockerHz = 10.0f;
constexpr float kCrossfadeSeconds = 0.01f;

// The share of the remaining distance covered per sample: 5 ms at 48 kHz is 240 samples, giving 1
// - exp(-1/240), about 0.0042.
float one_pole(float seconds, float sample_rate) { return 1.0f - std::exp(-1.0f / (seconds * sample_rate)); }

}  // namespace

DistortionCoefficients distortion_coefficients(float fs) {
  return {std::exp(-kTwoPi<float> * kToneHz / fs),
          one_pole(0.05f, fs),
          one_pole(0.005f, fs),
          one_pole(0.002f, fs),
          one_pole(0.001f, fs),
          1.0f / (kCrossfadeSeconds * fs),
          std::exp(-kTwoPi<float> * kDcBlockerHz / fs)};
}

}  // namespace drevolt
