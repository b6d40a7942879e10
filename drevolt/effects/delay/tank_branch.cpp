/*
 * Passes one sample through a reverb branch, reading each line before writing it so that its
 * length counts whole samples of delay.
 */
#include "drevolt/effects/delay/tank_branch.h"

#include "drevolt/safe_math.h"

namespace drevolt {

float TankBranch::process(float x, float offset, const TankInputs& inputs) {
  // One less than the length, because the cubic read at d matches a tap at d + 1.
  const float r = allpass_line.read_cubic(offset + (static_cast<float>(allpass_length) - 1.0f));
  const float v = x + allpass_gain * r;
  allpass_line.write(flush_non_normal(v));

  const float a = first_delay.tap(first_delay_length);
  // Using the same gain here and in v, with opposite signs, makes the stage an allpass.
  first_delay.write(flush_non_normal(r - allpass_gain * v));

  damping_state = flush_non_normal((1.0f - inputs.damping) * a + inputs.damping * damping_state);
  const float lp = damping_state;

  const float b = second_allpass.tap(second_allpass_length);
  const float w = inputs.decay * (inputs.bright * a + (1.0f - inputs.bright) * lp);
  const float u = w + second_allpass_gain * b;
  second_allpass.write(flush_non_normal(u));

  // The tap leaves the last delay, while the returned value is the one entering it.
  output_tap = second_delay.tap(second_delay_length);
  const float o2 = flush_non_normal(b - second_allpass_gain * u);
  second_delay.write(o2);
  return o2;
}

void TankBranch::clear() {
  allpass_line.clear();
  first_delay.clear();
  second_allpass.clear();
  second_delay.clear();
  damping_state = 0.0f;
  output_tap = 0.0f;
}

}  // namespace drevolt
