#include "framework/params/value_smoother.h"

#include <cmath>

namespace framework {

namespace {

// Samples of a glide, 0 for a jump; a time or rate that gives less than one sample (or NaN)
// glides in one step.
uint32_t glide_steps(SmoothingKind kind, float sample_rate) {
  if (kind.shape == SmoothingKind::Shape::None) return 0;
  const double steps = std::round(static_cast<double>(kind.time_ms) * sample_rate / 1000.0);
  if (!(steps >= 1.0)) return 1;
  return steps > 4.0e9 ? 4000000000u : static_cast<uint32_t>(steps);
}

}  // namespace

void ValueSmoother::set_target(float sample_rate, float target) {
  target_ = target;
  steps_left_ = glide_steps(kind_, sample_rate);
  if (steps_left_ == 0 || current_ == target) {
    reset(target);
    return;
  }
  multiplicative_ = kind_.shape == SmoothingKind::Shape::Logarithmic && current_ > 0.0f && target > 0.0f;
  if (multiplicative_) {
    step_ = static_cast<float>(std::pow(static_cast<double>(target) / current_, 1.0 / steps_left_));
  } else {
    step_ = static_cast<float>((static_cast<double>(target) - current_) / steps_left_);
  }
}

void ValueSmoother::reset(float value) {
  current_ = value;
  target_ = value;
  steps_left_ = 0;
}

float ValueSmoother::glide_step() {
  --steps_left_;
  if (steps_left_ == 0) {
    current_ = target_;
  } else {
    current_ = multiplicative_ ? current_ * step_ : current_ + step_;
  }
  return current_;
}

}  // namespace framework
