#pragma once
// The one-pole glide that every smoothed voicing value of both organ models follows.
#include <cmath>

#include "drevolt/cached_result.h"

namespace drevolt {

// 1 - e^(-1/(0.01 fs)): the voicings' 10 ms smoothing coefficient.
inline float voicing_smoothing_coeff(float sample_rate) { return 1.0f - std::exp(-1.0f / (0.01f * sample_rate)); }

// One sample of the glide towards `target`. A non-finite target counts as 0; a non-finite
// current value jumps to the target, and so does one within 1e-7 of it, so a glide ends exactly.
inline void smooth_toward(float& current, float target, float coeff) {
  if (!std::isfinite(target)) target = 0.0f;
  // A glide that has ended holds the target's very bits; the rule below would only store them again.
  if (same_bits(current, target)) return;
  if (!std::isfinite(current) || std::fabs(target - current) < 1e-7f) {
    current = target;
  } else {
    current += coeff * (target - current);
  }
}

// One sample of the glide, and whether the next sample's, towards the same target, would leave
// the value as it is: then every later one would too. A glide of a value above about 0.8 can
// come to rest one step short of its target, where the step rounds away and the window above is
// narrower than the value's precision.
inline bool smooth_toward_rests(float& current, float target, float coeff) {
  smooth_toward(current, target, coeff);
  float next = current;
  smooth_toward(next, target, coeff);
  return same_bits(next, current);
}

}  // namespace drevolt
