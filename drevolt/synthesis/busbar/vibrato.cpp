/*
 * Produces the vibrato's frequency deviation one sample at a time. The amount fades exponentially
 * towards 1 or 0, and the phase runs only while the amount is above 0. Both live in the caller's
 * state, which also caches the exponentials.
 */
#include "drevolt/synthesis/busbar/vibrato.h"

#include <cmath>

#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

namespace {
constexpr float kAttackSeconds = 0.005f;
constexpr float kReleaseSeconds = 0.010f;
constexpr float kSnap = 0.000001f;

}  // namespace

float vibrato_fade_coeff(float fade_seconds, float sample_rate) {
  return 1.0f - std::exp(-1.0f / (fade_seconds * sample_rate));
}

double vibrato_swing(float depth_cents) { return std::exp2(static_cast<double>(depth_cents) / 1200.0) - 1.0; }

float step_vibrato(VibratoState& state, const VibratoControls& controls, float sample_rate,
                   float max_deviation) {
  // Off and died away, the fade below would leave the amount at +0 and the phase at 0.
  if (!controls.on && state.amount == 0.0f) {
    // A stored -0 also compares equal to 0, so this write makes it +0.
    state.amount = 0.0f;
    state.phase = 0.0;
    return 0.0f;
  }
  const float rate = std::isfinite(controls.rate_hz)
                         ? safe_clamp(controls.rate_hz, kVibratoMinRateHz, kVibratoMaxRateHz)
                         : kVibratoDefaultRateHz;
  const float depth =
      std::isfinite(controls.depth_cents) ? safe_clamp(controls.depth_cents, 0.0f, kVibratoMaxDepthCents) : 0.0f;

  const float target = controls.on ? 1.0f : 0.0f;
  const float tau = controls.on ? kAttackSeconds : kReleaseSeconds;
  state.amount += state.fade_coeff(tau, sample_rate) * (target - state.amount);
  // The exponential only approaches its target; snapping gives the exact 0 that the phase reset
  // and early return test for.
  if (std::fabs(target - state.amount) < kSnap) state.amount = target;

  if (state.amount == 0.0f) {
    state.phase = 0.0;
    return 0.0f;
  }
  state.phase += static_cast<double>(rate) / sample_rate;
  // One subtraction is enough: 12 Hz at 8000 Hz adds just 0.0015 cycles.
  if (state.phase >= 1.0) state.phase -= 1.0;
  // At full amount, 100 cents swings by about 0.0595 either way.
  const auto v = static_cast<float>(state.amount * state.swing(depth) * std::sin(kTwoPi<double> * state.phase));
  if (!std::isfinite(v)) return 0.0f;
  return safe_clamp(v, -max_deviation, max_deviation);
}

}  // namespace drevolt
