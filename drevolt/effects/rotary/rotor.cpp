#include "drevolt/effects/rotary/rotor.h"

#include <cmath>

namespace drevolt {

namespace {

constexpr float kSpeedOfSoundMps = 343.0f;

// The share of the remaining change covered in one sample, so that 95 % is covered in `seconds`.
double glide_coefficient(double seconds, double sample_rate) {
  return 1.0 - std::exp(-std::log(20.0) / (seconds * sample_rate));
}

}  // namespace

Rotor::Rotor(const RotorDesign& design, DelayLine line, float sample_rate)
    : design_(design),
      line_(line),
      sample_rate_(sample_rate),
      accelerate_(glide_coefficient(design.accelerate_s, sample_rate)),
      decelerate_(glide_coefficient(design.decelerate_s, sample_rate)),
      brake_(glide_coefficient(design.brake_s, sample_rate)),
      samples_per_metre_(sample_rate / kSpeedOfSoundMps),
      heard_{-1, design.reflection > 0.0f ? -1 : 0, -1, design.reflection > 0.0f ? -1 : 0} {}

void Rotor::clear() {
  line_.clear();
  states_ = {};
}

}  // namespace drevolt
