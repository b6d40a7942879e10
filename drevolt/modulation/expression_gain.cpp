#include "drevolt/modulation/expression_gain.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {
constexpr float kMinSampleRate = 8000.0f;
constexpr float kTimeConstantS = 0.005f;
constexpr float kClosedPedalDb = -40.0f;
}  // namespace

ExpressionGain::ExpressionGain(float sample_rate)
    : coefficient_(1.0f - std::exp(-1.0f / (kTimeConstantS * nan_max(sample_rate, kMinSampleRate)))) {}

float ExpressionGain::step(float expression) {
  const float target =
      std::isfinite(expression) ? std::pow(10.0f, (1.0f - safe_clamp(expression, 0.0f, 1.0f)) * kClosedPedalDb / 20.0f)
                                : 1.0f;
  gain_ += (target - gain_) * coefficient_;
  return gain_;
}

}  // namespace drevolt
