#include "drevolt/effects/rotary/rotary_crossover.h"

namespace drevolt {

namespace {

constexpr float kUpperHz = 800.0f;
constexpr float kLowerHz = 200.0f;
// Damping 2 is Q 0.5: the two stages of each split are critically damped.
constexpr float kDamping = 2.0f;
constexpr float kTinyState = 1e-24f;

}  // namespace

SvfOutputs RotaryCrossover::step(SvfCore& stage, float x, float cutoff_hz, float sample_rate) {
  const SvfOutputs out = stage.step(x, cutoff_hz, kDamping, sample_rate);
  stage.flush_tiny_states(kTinyState);
  return out;
}

RotaryBands RotaryCrossover::split(float x, float sample_rate) {
  const SvfOutputs a = step(upper_, x, kUpperHz, sample_rate);
  const SvfOutputs b = step(lower_, a.lowpass, kLowerHz, sample_rate);
  const SvfOutputs c = step(allpass_, -a.highpass, kLowerHz, sample_rate);
  return {b.lowpass, -b.highpass, c.lowpass - c.highpass};
}

void RotaryCrossover::clear() {
  upper_.clear_states();
  lower_.clear_states();
  allpass_.clear_states();
}

}  // namespace drevolt
