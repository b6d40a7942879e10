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
  gain_ += (target_for(expression) - gain_) * coefficient_;
  return gain_;
}

float ExpressionGain::target_for(float expression) {
  if (!std::isfinite(expression)) return 1.0f;
  // 0 and -0 clamp to the same target, so an equal position always gives the cached one.
  if (expression != cached_expression_) {
    cached_expression_ = expression;
    cached_target_ = std::pow(10.0f, (1.0f - safe_clamp(expression, 0.0f, 1.0f)) * kClosedPedalDb / 20.0f);
  }
  return cached_target_;
}

}  // namespace drevolt
