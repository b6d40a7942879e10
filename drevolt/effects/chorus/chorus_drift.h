#pragma once
#include <cstdint>

namespace drevolt {

// A slow random wander of one chorus line's delay: a new random target in -1..1 every interval,
// smoothed by two cascaded one-poles. The same seed always gives the same wander. Audio thread;
// plain value.
class ChorusDrift {
 public:
  explicit ChorusDrift(std::uint32_t seed) : state_(seed) {}

  // One sample; returns the smoothed value, about -1..1.
  float step(std::uint32_t interval, float smoothing);

 private:
  std::uint32_t state_;
  float target_ = 0.0f;
  float s1_ = 0.0f;
  float s2_ = 0.0f;
  std::uint32_t counter_ = 0;
};

}  // namespace drevolt
