#pragma once
#include <cmath>

#include "drevolt/safe_math.h"
#include "drevolt/two_pi.h"

namespace drevolt {

// The modulated-delay effects' LFO waves at a phase q in turns (any real q).

inline float sine_wave(float q) { return std::sin(kTwoPi<float> * q); }

// A triangle with the sine's zero crossings and peaks: 0 at q = 0, 1 at 0.25, -1 at 0.75.
inline float triangle_wave(float q) {
  const float t = wrapped_phase(q);
  if (t < 0.25f) return 4.0f * t;
  if (t < 0.75f) return 2.0f - 4.0f * t;
  return 4.0f * t - 4.0f;
}

// Sine at morph 0, triangle at morph 1, and the straight blend between.
inline float morphed_wave(float q, float morph) {
  if (morph <= 0.0f) return sine_wave(q);
  if (morph >= 1.0f) return triangle_wave(q);
  return (1.0f - morph) * sine_wave(q) + morph * triangle_wave(q);
}

}  // namespace drevolt
