#pragma once
#include <cstddef>

#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/delay/tank_branch.h"
#include "drevolt/safe_math.h"

namespace drevolt {

// The small per-sample stages the reverb networks are built from. Each line is built with its
// nominal length plus 4 cells and read before it is written in the same step; every stored value
// is flushed, so NaN, infinities and subnormals never circulate.

// Schroeder allpass with its own gain: the plate's diffusers, and the formula of the hall's input
// allpasses, which step in lanes (hall_lanes.h).
struct AllpassFilter {
  DelayLine line;
  std::size_t length = 0;
  float gain = 0.0f;

  float process(float x) {
    const float v = line.tap(length);
    const float w = x + gain * v;
    line.write(flush_non_normal(w));
    return v - gain * w;
  }
};

}  // namespace drevolt
