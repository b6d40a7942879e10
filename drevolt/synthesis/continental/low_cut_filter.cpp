/*
 * Runs a two-integrator filter one sample at a time. process screens the cutoff, rebuilds the
 * cached coefficients only when the limited cutoff or rate changes, then solves both states
 * together and subtracts band and low from the input.
 */
#include "drevolt/synthesis/continental/low_cut_filter.h"

#include <cmath>
#include <numbers>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {
constexpr float kMaxCutoffHz = 1000.0f;
constexpr float kDamping = 1.41421354f;
constexpr float kStateFloor = 1e-24f;
}  // namespace

float LowCutFilter::process(float x, float cutoff_hz, float sample_rate) {
  if (!std::isfinite(cutoff_hz) || cutoff_hz < kBypassBelowHz) return x;
  if (!std::isfinite(ic1_) || !std::isfinite(ic2_)) ic1_ = ic2_ = 0.0f;
  const float rate = nan_max(sample_rate, 1.0f);
  // The rate limit is applied last so it wins over the 20 Hz minimum and keeps tan below its pole;
  // at 1000 Hz, a 1000 Hz cutoff becomes 450 Hz.
  const float fc = nan_min(nan_max(nan_min(cutoff_hz, kMaxCutoffHz), kBypassBelowHz), 0.45f * rate);
  if (!cached_ || fc != cached_cutoff_hz_ || rate != cached_rate_) {
    const float g = std::tan(std::numbers::pi_v<float> * fc / rate);
    a1_ = 1.0f / (g * (g + kDamping) + 1.0f);
    a2_ = g * a1_;
    a3_ = g * a2_;
    cached_ = true;
    cached_cutoff_hz_ = fc;
    cached_rate_ = rate;
  }
  const float t = x - ic2_;
  const float band = a1_ * ic1_ + a2_ * t;
  const float low = ic2_ + a2_ * ic1_ + a3_ * t;
  ic1_ = 2.0f * band - ic1_;
  ic2_ = 2.0f * low - ic2_;
  if (std::fabs(ic1_) < kStateFloor && std::fabs(ic2_) < kStateFloor) ic1_ = ic2_ = 0.0f;
  return x - kDamping * band - low;
}

void LowCutFilter::reset() { *this = LowCutFilter{}; }

}  // namespace drevolt
