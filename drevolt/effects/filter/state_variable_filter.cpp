/*
 * Runs a stereo state-variable filter in vector lanes and computes the gains it shares with the
 * scalar step. Each sample clears non-finite integrators, refreshes the gains if their inputs
 * moved, solves band-pass and low-pass together, advances the integrators and then picks the
 * response.
 */
#include "drevolt/effects/filter/state_variable_filter.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "drevolt/float_lanes.h"
#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr float kMinCutoffHz = 20.0f;
constexpr float kMaxCutoffPerRate = 0.45f;
constexpr float kMaxResonance = 0.99f;

// flush_subnormal on every lane.
lanes::Floats4 flushed_subnormals(lanes::Floats4 x) {
  return lanes::abs(x) < std::numeric_limits<float>::min() ? lanes::Floats4{} : x;
}

lanes::Floats4 selected_response(lanes::Floats4 x, float k, lanes::Floats4 lp, lanes::Floats4 bp, FxFilterMode mode) {
  switch (mode) {
    case FxFilterMode::Highpass:
      return x - k * bp - lp;
    case FxFilterMode::Bandpass:
      return bp;
    case FxFilterMode::Notch:
      // Low-pass plus high-pass, which is algebraically x - k * bp.
      return lp + (x - k * bp - lp);
    case FxFilterMode::Lowpass:
    default:
      return lp;
  }
}

}  // namespace

void SvfGains::recompute(float cutoff_hz, float damping_k, float sample_rate) {
  gains_cached_ = true;
  gains_cutoff_hz_ = cutoff_hz;
  gains_rate_ = sample_rate;
  gains_k_ = damping_k;
  const float rate = nan_max(sample_rate, 1.0f);
  const float cutoff = nan_min(nan_max(cutoff_hz, kMinCutoffHz), kMaxCutoffPerRate * rate);
  // Compared after clamping, so tan() is skipped when only the raw cutoff moved: at 48000 Hz,
  // 22000 and 23000 both hold to 21600. The gains below still need redoing, since k may have
  // changed.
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

StereoFrame StateVariableFilter::process(StereoFrame in, float cutoff_hz, float resonance, float sample_rate) {
  // The ceiling keeps k at 0.02 or more; at k = 0 the filter would have no damping and ring
  // without decay.
  const float r = safe_clamp(resonance, 0.0f, kMaxResonance);
  const float k = 2.0f * (1.0f - r);
  // A value less itself is exactly 0 when it is finite, NaN when it is infinite or NaN.
  const lanes::Ints4 finite = (s1_ - s1_ == 0.0f) & (s2_ - s2_ == 0.0f);
  const lanes::Floats4 s1 = finite ? s1_ : lanes::Floats4{};
  const lanes::Floats4 s2 = finite ? s2_ : lanes::Floats4{};
  gains_.update(cutoff_hz, k, sample_rate);
  const lanes::Floats4 x{in.left, in.right, 0.0f, 0.0f};
  const lanes::Floats4 t = x - s2;
  const lanes::Floats4 bp = gains_.a1() * s1 + gains_.a2() * t;
  const lanes::Floats4 lp = s2 + gains_.a2() * s1 + gains_.a3() * t;
  // Both outputs must be computed before this point, because they read the old integrator values.
  s1_ = flushed_subnormals(2.0f * bp - s1);
  s2_ = flushed_subnormals(2.0f * lp - s2);
  const lanes::Floats4 y = selected_response(x, k, lp, bp, response_);
  return {y[0], y[1]};
}

}  // namespace drevolt
