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
