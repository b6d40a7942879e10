#include "drevolt/effects/rotary/rotary_crossover.h"

namespace drevolt {

namespace {

constexpr float kUpperHz = 800.0f;
constexpr float kLowerHz = 200.0f;
// Damping 2 is Q 0.5: the two stages of each split are critically damped.
constexpr float kDamping = 2.0f;

}  // namespace

RotaryCrossover::RotaryCrossover(float sample_rate)
    : upper_(kUpperHz, kDamping, sample_rate),
      lower_(kLowerHz, kDamping, sample_rate),
      allpass_(kLowerHz, kDamping, sample_rate) {}

void RotaryCrossover::clear() {
  upper_.clear_states();
  lower_.clear_states();
  allpass_.clear_states();
}

}  // namespace drevolt
