#include "drevolt/synthesis/compact/band_resonator.h"

#include <cmath>
#include <numbers>

#include "drevolt/safe_math.h"

namespace drevolt {

void BandResonator::update_coefficients(float frequency_hz, float q, float sample_rate) {
  // The tangent runs only when the centre or the rate changes, the division also when Q does.
  if (!centre_fits(frequency_hz, sample_rate)) {
    g_ = std::tan(std::numbers::pi_v<float> * frequency_hz / sample_rate);
    cached_frequency_hz_ = frequency_hz;
    cached_sample_rate_ = sample_rate;
    cached_ = true;
  }
  cached_q_ = q;
  // 1/Q over the whole Q range the callers use.
  const float k = 2.0f * (1.0f - safe_clamp(1.0f - 1.0f / (2.0f * q), 0.0f, 0.99f));
  a1_ = 1.0f / (g_ * (g_ + k) + 1.0f);
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

void BandResonator::reset() {
  ic1_ = 0.0f;
  ic2_ = 0.0f;
  cached_ = false;
}

std::optional<float> BandResonator::cached_frequency_hz() const {
  if (!cached_) return std::nullopt;
  return cached_frequency_hz_;
}

}  // namespace drevolt
