/*
 * Two stateless functions: one folds an ever-growing phase into a single cycle before evaluating
 * the waveform, the other spaces voices symmetrically about zero.
 */
#include "ambrisk/widgets/curves/lfo_curves.h"

#include <cmath>

#include "toolkit/geometry.h"

namespace ambrisk {

namespace {

using toolkit::kTwoPi;

}  // namespace

float lfo_value(drevolt::LfoShape shape, double phase_cycles) {
  // The floor is subtracted in double, before the narrowing; a phase of -0.25 wraps to 0.75.
  const float f = static_cast<float>(phase_cycles - std::floor(phase_cycles));
  if (shape != drevolt::LfoShape::Triangle) return std::sin(kTwoPi * f);
  if (f < 0.25f) return 4.0f * f;
  if (f < 0.75f) return 2.0f - 4.0f * f;
  return 4.0f * f - 4.0f;
}

float chorus_voice_position(std::uint8_t voice_count, std::uint8_t voice_index, float spread) {
  // A single voice would make span 0, the divisor below.
  if (voice_count < 2) return 0.0f;
  const float span = static_cast<float>(voice_count - 1);
  return spread * (2.0f * static_cast<float>(voice_index) / span - 1.0f);
}

}  // namespace ambrisk
