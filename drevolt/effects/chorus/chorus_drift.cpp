/*
 * Draws a new random target at each interval and rounds off the jumps with two one-poles in
 * series.
 */
#include "drevolt/effects/chorus/chorus_drift.h"

#include "drevolt/random.h"

namespace drevolt {

namespace {

constexpr float kSignedUnit = 1.0f / 2147483648.0f;  // 2^-31

}  // namespace

float ChorusDrift::step(std::uint32_t interval, float smoothing) {
  if (++counter_ >= interval) {
    counter_ = 0;
    state_ = xorshift32(state_);
    // Reading the bits as signed centres the targets on zero: 0x40000000 becomes 0.5.
    target_ = static_cast<float>(static_cast<std::int32_t>(state_)) * kSignedUnit;
  }
  s1_ += smoothing * (target_ - s1_);
  s2_ += smoothing * (s1_ - s2_);
  return s2_;
}

}  // namespace drevolt
