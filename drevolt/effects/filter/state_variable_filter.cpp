#include "drevolt/effects/filter/state_variable_filter.h"

#include <cmath>
#include <numbers>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr float kMinCutoffHz = 20.0f;
constexpr float kMaxCutoffPerRate = 0.45f;
constexpr float kMaxResonance = 0.99f;

}  // namespace

SvfOutputs SvfCore::step(float x, float cutoff_hz, float damping_k, float sample_rate) {
  if (!std::isfinite(s1_) || !std::isfinite(s2_)) s1_ = s2_ = 0.0f;
  // Equal inputs hold to the same cutoff and rate (0 and -0 included), so the gains stand.
  if (!gains_cached_ || cutoff_hz != gains_cutoff_hz_ || sample_rate != gains_rate_ || damping_k != gains_k_) {
    update_gains(cutoff_hz, damping_k, sample_rate);
  }
  const float a1 = a1_;
  const float a2 = a2_;
  const float a3 = a3_;
  const float t = x - s2_;
  const float bp = a1 * s1_ + a2 * t;
  const float lp = s2_ + a2 * s1_ + a3 * t;
  const float hp = x - damping_k * bp - lp;
  s1_ = flush_subnormal(2.0f * bp - s1_);
  s2_ = flush_subnormal(2.0f * lp - s2_);
  return {lp, bp, hp};
}

void SvfCore::update_gains(float cutoff_hz, float damping_k, float sample_rate) {
  gains_cached_ = true;
  gains_cutoff_hz_ = cutoff_hz;
  gains_rate_ = sample_rate;
  gains_k_ = damping_k;
  const float rate = nan_max(sample_rate, 1.0f);
  const float cutoff = nan_min(nan_max(cutoff_hz, kMinCutoffHz), kMaxCutoffPerRate * rate);
  if (!cached_ || cutoff != cached_cutoff_hz_ || rate != cached_rate_) {
    cached_ = true;
    cached_cutoff_hz_ = cutoff;
    cached_rate_ = rate;
    g_ = std::tan(std::numbers::pi_v<float> * cutoff / rate);
  }
  a1_ = 1.0f / (g_ * (g_ + damping_k) + 1.0f);
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

void SvfCore::flush_tiny_states(float threshold) {
  if (std::fabs(s1_) < threshold && std::fabs(s2_) < threshold) s1_ = s2_ = 0.0f;
}

float StateVariableFilter::process(float x, float cutoff_hz, float resonance, float sample_rate) {
  const float r = safe_clamp(resonance, 0.0f, kMaxResonance);
  const SvfOutputs out = core_.step(x, cutoff_hz, 2.0f * (1.0f - r), sample_rate);
  switch (response_) {
    case FxFilterMode::Highpass:
      return out.highpass;
    case FxFilterMode::Bandpass:
      return out.bandpass;
    case FxFilterMode::Notch:
      return out.lowpass + out.highpass;
    case FxFilterMode::Lowpass:
    default:
      return out.lowpass;
  }
}

}  // namespace drevolt
