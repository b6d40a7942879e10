/*
 * Converts between plain and normalized values for float and integer ranges. The arithmetic runs
 * in double and narrows at the end, with inputs clamped first. Tests such as !(x > min_) are
 * written negated because comparisons with NaN are false, which sends NaN to the bottom of the
 * range.
 */
#include "framework/params/value_range.h"

#include <cassert>
#include <cmath>

namespace framework {

namespace {

double unit_clamp(double x) {
  if (!(x >= 0.0)) return 0.0;
  return x > 1.0 ? 1.0 : x;
}

}  // namespace

ValueRange ValueRange::linear(float min, float max) { return ValueRange(min, max, 1.0f); }

ValueRange ValueRange::skewed(float min, float max, float k) {
  assert(k > 0.0f && std::isfinite(k));
  return ValueRange(min, max, k);
}

float ValueRange::clamp(float plain) const {
  if (!(max_ > min_) || !(plain > min_)) return min_;
  return plain < max_ ? plain : max_;
}

float ValueRange::normalize(float plain) const {
  if (!(max_ > min_)) return 0.0f;
  const double x = (static_cast<double>(clamp(plain)) - min_) / (static_cast<double>(max_) - min_);
  // For 0 to 100 with skew 0.5, plain 25 gives 0.25^0.5 = 0.5; unnormalize squares that and
  // returns to 25.
  return static_cast<float>(skew_ == 1.0f ? x : std::pow(x, static_cast<double>(skew_)));
}

float ValueRange::unnormalize(float normalized) const {
  if (!(max_ > min_)) return min_;
  double x = unit_clamp(normalized);
  if (skew_ != 1.0f) x = std::pow(x, 1.0 / skew_);
  return clamp(static_cast<float>(min_ + x * (static_cast<double>(max_) - min_)));
}

float ValueRange::snap(float plain, float step) const {
  const float clamped = clamp(plain);
  if (!(step > 0.0f) || !std::isfinite(step)) return clamped;
  // On 0 to 10 with step 4, plain 10 is 2.5 steps, rounds to 3 and lands on 12, which the clamp
  // brings back to 10.
  const double steps = std::round((static_cast<double>(clamped) - min_) / step);
  return clamp(static_cast<float>(min_ + steps * step));
}

IntRange::IntRange(int32_t min, int32_t max) : min_(min), max_(max) { assert(min <= max); }

// Widened first because the span can exceed int32_t; the full range gives 4294967295, which still
// fits the result.
uint32_t IntRange::step_count() const { return static_cast<uint32_t>(static_cast<int64_t>(max_) - min_); }

int32_t IntRange::clamp(int64_t value) const {
  if (value < min_) return min_;
  return value > max_ ? max_ : static_cast<int32_t>(value);
}

int32_t IntRange::nearest(double x) const {
  // Both bounds are tested before the cast, since converting a double outside int32_t is
  // undefined.
  if (!(x > min_)) return min_;
  if (x > max_) return max_;
  return static_cast<int32_t>(std::round(x));
}

float IntRange::normalize(int32_t value) const {
  // A range of one value has zero steps, and the division below would have a zero divisor.
  if (max_ == min_) return 0.0f;
  return static_cast<float>((static_cast<double>(clamp(value)) - min_) / step_count());
}

int32_t IntRange::unnormalize(float normalized) const {
  // On -3 to 0, a normalized 0.5 gives -1.5, which rounds to -2.
  return nearest(min_ + unit_clamp(normalized) * step_count());
}

}  // namespace framework
