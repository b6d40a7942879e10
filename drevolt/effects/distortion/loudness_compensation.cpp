#include "drevolt/effects/distortion/loudness_compensation.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

// The input must fall well below the slow envelope before the slow pair snaps down to the fast
// one, so the gain recovers at once after a loud passage ends.
constexpr float kSnapRatio = 0.25f;
// Below this mean square there is no level to compare.
constexpr float kMinPower = 1e-10f;
// The make-up gain stays within about -34 dB .. +24 dB.
constexpr float kMinGain = 0.02f;
constexpr float kMaxGain = 16.0f;
// At most 0.5 dB per sample, so a sudden level change cannot click.
constexpr float kMaxLogStep = 0.0575f;

float follow(float envelope, float power, float coefficient) {
  return flush_non_normal(envelope + coefficient * (power - envelope));
}

}  // namespace

float LoudnessCompensation::process(float shaper_input, float shaped_output, const DistortionCoefficients& c) {
  const float in_power = shaper_input * shaper_input;
  const float out_power = shaped_output * shaped_output;
  slow_in_ = follow(slow_in_, in_power, c.smoothing_50ms);
  slow_out_ = follow(slow_out_, out_power, c.smoothing_50ms);
  fast_in_ = follow(fast_in_, in_power, c.smoothing_5ms);
  fast_out_ = follow(fast_out_, out_power, c.smoothing_5ms);
  if (kSnapRatio * slow_in_ > fast_in_) {
    slow_in_ = fast_in_;
    slow_out_ = fast_out_;
  }
  if (slow_in_ > kMinPower && slow_out_ > kMinPower) {
    const float target = std::log(safe_clamp(std::sqrt(slow_in_ / slow_out_), kMinGain, kMaxGain));
    const float rate = target >= log_gain_ ? c.smoothing_1ms : c.smoothing_2ms;
    const float step = safe_clamp((target - log_gain_) * rate, -kMaxLogStep, kMaxLogStep);
    if (step != 0.0f) {
      log_gain_ += step;
      gain_ = std::exp(log_gain_);
    }
  }
  return gain_;
}

}  // namespace drevolt
