#pragma once
#include <cmath>

#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

// The coefficient of a one-pole low-pass at a corner frequency, recomputed (one exp) only when
// the frequency changes. The corner is held within 10 Hz .. 0.45 * rate. Audio thread; plain
// value; the owner's rate is fixed, so only the frequency is compared.
class OnePoleCoefficient {
 public:
  float get(float corner_hz, float sample_rate) {
    if (!cached_ || corner_hz != cached_hz_) {
      cached_ = true;
      cached_hz_ = corner_hz;
      const float fc = safe_clamp(corner_hz, kMinCornerHz, kMaxCornerPerRate * sample_rate);
      coefficient_ = 1.0f - std::exp(-kTwoPi<float> * fc / sample_rate);
    }
    return coefficient_;
  }
  // Forget the cached frequency, as a new owner has it.
  void invalidate() { cached_ = false; }

 private:
  static constexpr float kMinCornerHz = 10.0f;
  static constexpr float kMaxCornerPerRate = 0.45f;
  bool cached_ = false;
  float cached_hz_ = 0.0f;
  float coefficient_ = 1.0f;
};

}  // namespace drevolt
