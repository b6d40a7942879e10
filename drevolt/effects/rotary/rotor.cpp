#include "drevolt/effects/rotary/rotor.h"

#include <cmath>
#include <cstring>

#include "drevolt/two_pi.h"

namespace drevolt {

namespace {

constexpr float kSpeedOfSoundMps = 343.0f;
constexpr float kMinPathM = 0.001f;
// The reflecting wall stands at x = -0.26 m, so the image source is mirrored about it.
constexpr float kWallX2M = -0.52f;
// Below this a rotor heading for rest stops outright instead of creeping.
constexpr double kRestSpeed = 0.01;
constexpr float kTinyState = 1e-24f;

// The share of the remaining change covered in one sample, so that 95 % is covered in `seconds`.
double glide_coefficient(double seconds, double sample_rate) {
  return 1.0 - std::exp(-std::log(20.0) / (seconds * sample_rate));
}

std::size_t speed_index(RotarySpeed speed) {
  switch (speed) {
    case RotarySpeed::Slow:
      return 1;
    case RotarySpeed::Fast:
      return 2;
    default:
      return 0;
  }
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

void Rotor::turn(RotarySpeed speed, bool brake) {
  const double target = brake ? 0.0 : design_.speeds[speed_index(speed)];
  const double c = brake ? brake_ : (std::fabs(target) > std::fabs(speed_) ? accelerate_ : decelerate_);
  speed_ += (target - speed_) * c;
  if (target == 0.0 && std::fabs(speed_) < kRestSpeed) speed_ = 0.0;
  phase_ += speed_ / sample_rate_;
  phase_ -= std::floor(phase_);
}

void Rotor::clear() {
  line_.clear();
  states_ = {};
}

lanes::Floats4 Rotor::read(lanes::Floats4 delay) const {
  return design_.read == RotorDesign::Read::Cubic ? line_.read_cubic(delay) : line_.read_linear(delay);
}

StereoFrame Rotor::process(const DirectionTables& tables, MicPosition left, MicPosition right, float distance_m) {
  using lanes::Floats4;
  const float theta = kTwoPi<float> * static_cast<float>(phase_);
  const float cos_theta = std::cos(theta);
  const float sin_theta = std::sin(theta);
  const float source_x = design_.radius_m * cos_theta;
  const float source_y = design_.radius_m * sin_theta;
  // The image source sits at (-0.52 - x, y) and points along (-cos, sin). Its facing,
  // sin dy - cos dx, is exactly sin dy + (-cos) dx: the direct paths' form with the axis mirrored.
  const float image_x = kWallX2M - source_x;
  const Floats4 dx = Floats4{left.x, left.x, right.x, right.x} - Floats4{source_x, image_x, source_x, image_x};
  const Floats4 dy = Floats4{left.y, left.y, right.y, right.y} - source_y;
  const Floats4 axis_x{cos_theta, -cos_theta, cos_theta, -cos_theta};
  const Floats4 dist = lanes::nan_max(lanes::sqrt(dx * dx + dy * dy), kMinPathM);
  const Floats4 facing = lanes::safe_clamp((sin_theta * dy + axis_x * dx) / dist, -1.0f, 1.0f);

  const DirectionResponse response = tables.lookup(facing);
  const lanes::Ints4 y = reinterpret_cast<lanes::Ints4>(read(samples_per_metre_ * dist)) & heard_;
  Floats4 state;
  std::memcpy(&state, states_.data(), sizeof state);
  state += (reinterpret_cast<Floats4>(y) - state) * response.brightness;
  state = lanes::abs(state) < kTinyState ? Floats4{} : state;
  std::memcpy(states_.data(), &state, sizeof state);
  const Floats4 out = (distance_m / dist) * state * response.gain;

  if (!(design_.reflection > 0.0f)) return {out[kLeftDirect], out[kRightDirect]};
  return {out[kLeftDirect] + design_.reflection * out[kLeftReflected],
          out[kRightDirect] + design_.reflection * out[kRightReflected]};
}

}  // namespace drevolt
