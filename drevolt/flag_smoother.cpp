#include "drevolt/flag_smoother.h"

#include <cmath>

#include "drevolt/cached_result.h"

namespace drevolt {

namespace {
constexpr float kFallbackRate = 48000.0f;
constexpr float kTimeConstantSeconds = 0.005f;
constexpr float kSnap = 1e-5f;
}  // namespace

FlagSmoother::FlagSmoother(float sample_rate) { set_sample_rate(sample_rate); }

void FlagSmoother::set_sample_rate(float sample_rate) {
  const float fs = std::isfinite(sample_rate) && sample_rate > 0.0f ? sample_rate : kFallbackRate;
  coefficient_ = 1.0f - std::exp(-1.0f / (kTimeConstantSeconds * std::fmax(fs, 1.0f)));
}

std::array<float, 2> FlagSmoother::step(bool pedal_down, bool pedal_latch) {
  const std::array<bool, 2> flags = {pedal_down, pedal_latch};
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const float target = flags[i] ? 1.0f : 0.0f;
    float& level = levels_[i];
    // A level on its target's bits would stay on them, as target - level is then +0; a flag held
    // longer than its glide costs no arithmetic.
    if (same_bits(level, target)) continue;
    level += (target - level) * coefficient_;
    if (std::fabs(target - level) < kSnap || !std::isfinite(level)) level = target;
  }
  return levels_;
}

}  // namespace drevolt
