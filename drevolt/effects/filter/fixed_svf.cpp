/*
 * Works out the gains of a state-variable step once, at construction. The rate is held to 1 Hz or
 * more first, because the cutoff's ceiling is a fraction of it.
 */
#include "drevolt/effects/filter/fixed_svf.h"

#include <numbers>

namespace drevolt {

namespace {

constexpr float kMinCutoffHz = 20.0f;
constexpr float kMaxCutoffPerRate = 0.45f;

}  // namespace

FixedSvf::FixedSvf(float cutoff_hz, float damping_k, float sample_rate) : damping_k_(damping_k) {
  const float rate = nan_max(sample_rate, 1.0f);
  const float cutoff = nan_min(nan_max(cutoff_hz, kMinCutoffHz), kMaxCutoffPerRate * rate);
  const float g = std::tan(std::numbers::pi_v<float> * cutoff / rate);
  a1_ = 1.0f / (g * (g + damping_k) + 1.0f);
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace drevolt
