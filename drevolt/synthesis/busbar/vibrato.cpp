#include "drevolt/synthesis/busbar/vibrato.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {
constexpr float kAttackSeconds = 0.005f;
constexpr float kReleaseSeconds = 0.010f;
constexpr float kSnap = 0.000001f;

float fade_coeff(VibratoCache& cache, float fade_seconds, float sample_rate) {
  const auto fade_bits = std::bit_cast<uint32_t>(fade_seconds);
  const auto rate_bits = std::bit_cast<uint32_t>(sample_rate);
  if (fade_bits != cache.fade_seconds_bits || rate_bits != cache.sample_rate_bits) {
    cache.fade_seconds_bits = fade_bits;
    cache.sample_rate_bits = rate_bits;
    cache.fade_coeff = 1.0f - std::exp(-1.0f / (fade_seconds * sample_rate));
  }
  return cache.fade_coeff;
}

double swing(VibratoCache& cache, float depth) {
  const auto depth_bits = std::bit_cast<uint32_t>(depth);
  if (depth_bits != cache.depth_bits) {
    cache.depth_bits = depth_bits;
    cache.swing = std::exp2(static_cast<double>(depth) / 1200.0) - 1.0;
  }
  return cache.swing;
}

}  // namespace

float step_vibrato(VibratoState& state, const VibratoControls& controls, float sample_rate,
                   float max_deviation) {
  const float rate = std::isfinite(controls.rate_hz) ? safe_clamp(controls.rate_hz, 0.5f, 12.0f) : 4.5f;
  const float depth =
      std::isfinite(controls.depth_cents) ? safe_clamp(controls.depth_cents, 0.0f, 100.0f) : 0.0f;

  const float target = controls.on ? 1.0f : 0.0f;
  const float tau = controls.on ? kAttackSeconds : kReleaseSeconds;
  state.amount += fade_coeff(state.cache, tau, sample_rate) * (target - state.amount);
  if (std::fabs(target - state.amount) < kSnap) state.amount = target;

  if (state.amount == 0.0f) {
    state.phase = 0.0;
    return 0.0f;
  }
  state.phase += static_cast<double>(rate) / sample_rate;
  if (state.phase >= 1.0) state.phase -= 1.0;
  const auto v = static_cast<float>(state.amount * swing(state.cache, depth) *
                                    std::sin(2.0 * std::numbers::pi * state.phase));
  if (!std::isfinite(v)) return 0.0f;
  return safe_clamp(v, -max_deviation, max_deviation);
}

}  // namespace drevolt
