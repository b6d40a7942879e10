#include "drevolt/effects/rotary/rotor.h"

#include <cmath>
#include <numbers>

#include "drevolt/safe_math.h"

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

struct Rotor::Geometry {
  float cos_theta;
  float sin_theta;
  float radius_m;
};

Rotor::Rotor(const RotorDesign& design, DelayLine line, float sample_rate)
    : design_(design),
      line_(line),
      sample_rate_(sample_rate),
      accelerate_(glide_coefficient(design.accelerate_s, sample_rate)),
      decelerate_(glide_coefficient(design.decelerate_s, sample_rate)),
      brake_(glide_coefficient(design.brake_s, sample_rate)),
      samples_per_metre_(sample_rate / kSpeedOfSoundMps) {}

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

float Rotor::read(float delay) const {
  return design_.read == RotorDesign::Read::Cubic ? line_.read_cubic(delay) : line_.read_linear(delay);
}

float Rotor::path(const DirectionTables& tables, float dist_m, float facing, float distance_m, float& state) {
  const DirectionResponse response = tables.lookup(facing);
  const float y = read(samples_per_metre_ * dist_m);
  state += (y - state) * response.brightness;
  if (std::fabs(state) < kTinyState) state = 0.0f;
  return (distance_m / dist_m) * state * response.gain;
}

float Rotor::microphone(const DirectionTables& tables, const Geometry& source, MicPosition mic, float distance_m,
                        int direct_path) {
  const float source_x = source.radius_m * source.cos_theta;
  const float source_y = source.radius_m * source.sin_theta;
  const float dy = mic.y - source_y;
  const float dx = mic.x - source_x;
  const float dist = nan_max(std::sqrt(dx * dx + dy * dy), kMinPathM);
  const float facing = safe_clamp((source.cos_theta * dx + source.sin_theta * dy) / dist, -1.0f, 1.0f);
  float out = path(tables, dist, facing, distance_m, states_[direct_path]);
  if (design_.reflection > 0.0f) {
    // The image source sits at (-0.52 - x, y) and points along (-cos, sin).
    const float image_dx = mic.x - (kWallX2M - source_x);
    const float image_dist = nan_max(std::sqrt(image_dx * image_dx + dy * dy), kMinPathM);
    const float image_facing =
        safe_clamp((source.sin_theta * dy - source.cos_theta * image_dx) / image_dist, -1.0f, 1.0f);
    out += design_.reflection * path(tables, image_dist, image_facing, distance_m, states_[direct_path + 1]);
  }
  return out;
}

StereoFrame Rotor::process(const DirectionTables& tables, MicPosition left, MicPosition right, float distance_m) {
  const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(phase_);
  const Geometry source{std::cos(theta), std::sin(theta), design_.radius_m};
  const float l = microphone(tables, source, left, distance_m, kLeftDirect);
  const float r = microphone(tables, source, right, distance_m, kRightDirect);
  return {l, r};
}

}  // namespace drevolt
