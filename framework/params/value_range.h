#pragma once
// Plain <-> normalized mappings of parameter values. Pure and allocation-free: any thread.
#include <cstdint>

namespace framework {

// A float range, Linear or Skewed:
//   Linear (min, max):     normalized = (plain - min) / (max - min)
//   Skewed (min, max, k):  normalized = ((plain - min) / (max - min))^k
// Plain values are clamped into [min, max] and normalized values into [0, 1] first; NaN counts
// as the bottom of the range. A range with max <= min maps everything to min and to 0.
class ValueRange {
 public:
  static ValueRange linear(float min, float max);
  // k > 0; k = 1 maps like a linear range, k < 1 spreads the bottom of the range.
  static ValueRange skewed(float min, float max, float k);

  float min() const { return min_; }
  float max() const { return max_; }
  float skew() const { return skew_; }

  float clamp(float plain) const;
  float normalize(float plain) const;
  float unnormalize(float normalized) const;
  // The plain value on the grid min, min + step, ... nearest to `plain`, clamped into the range;
  // `plain` clamped only when step is not positive (no step size).
  float snap(float plain, float step) const;

 private:
  ValueRange(float min, float max, float skew) : min_(min), max_(max), skew_(skew) {}
  float min_;
  float max_;
  float skew_;
};

// An integer range min..max (Linear), for IntParameter and EnumParameter.
class IntRange {
 public:
  IntRange(int32_t min, int32_t max);

  int32_t min() const { return min_; }
  int32_t max() const { return max_; }
  // Number of steps between min and max, the host's step count.
  uint32_t step_count() const;

  int32_t clamp(int64_t value) const;
  // The value of the range nearest to x (halves away from zero); NaN gives min.
  int32_t nearest(double x) const;
  float normalize(int32_t value) const;
  // The nearest integer of the range (halves away from zero).
  int32_t unnormalize(float normalized) const;

 private:
  int32_t min_;
  int32_t max_;
};

}  // namespace framework
