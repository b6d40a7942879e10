#pragma once
#include <array>
#include <cmath>
#include <cstring>

#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/rotary/direction_tables.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/float_lanes.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/safe_math.h"
#include "drevolt/state_visitor.h"
#include "drevolt/two_pi.h"

namespace drevolt {

// What makes a horn or a drum: its speeds, its glide times (each the time to cover 95 % of a
// change), its geometry and how its line is read.
struct RotorDesign {
  enum class Read { Linear, Cubic };

  // Turns per second at Stop, Slow and Fast; negative turns the other way.
  std::array<double, 3> speeds{};
  double accelerate_s = 1.0;
  double decelerate_s = 1.0;
  double brake_s = 1.0;
  float radius_m = 0.0f;
  // Level of the one wall reflection; 0 means none.
  float reflection = 0.0f;
  Read read = Read::Linear;
};

// A point in the plane of the rotors, in metres; the rotors turn about the origin.
struct MicPosition {
  float x = 0.0f;
  float y = 0.0f;
};

// One rotating source heard by two microphones through its delay line, whose read position
// follows the path length (the Doppler shift), with a 1/distance level and a direction-dependent
// level and tone. Its speed glides towards the selected one. The line is a slice of the owner's
// block. Audio thread; allocates nothing.
class Rotor {
 public:
  Rotor() = default;
  Rotor(const RotorDesign& design, DelayLine line, float sample_rate);

  // One sample of speed glide and rotation: the brake stops the rotor with its brake time.
  void turn(RotarySpeed speed, bool brake);
  void write(float x) { line_.write(x); }
  // The (left, right) sound of this rotor for this sample; `distance_m` scales the level so that
  // a microphone at that distance hears the rotor at about unit gain.
  StereoFrame process(const DirectionTables& tables, MicPosition left, MicPosition right, float distance_m);
  // Silences the line and the microphone tone states; phase, speed and coefficients stay.
  void clear();

  double phase() const { return phase_; }
  double speed() const { return speed_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit(std::span<const float>(states_));
  }

 private:
  // The paths, one a lane; each microphone's reflected path follows its direct one.
  enum Path { kLeftDirect, kLeftReflected, kRightDirect, kRightReflected, kPathCount };

  static constexpr float kMinPathM = 0.001f;
  // The reflecting wall stands at x = -0.26 m, so the image source is mirrored about it.
  static constexpr float kWallX2M = -0.52f;
  // Below this a rotor heading for rest stops outright instead of creeping.
  static constexpr double kRestSpeed = 0.01;
  static constexpr float kTinyState = 1e-24f;

  static std::size_t speed_index(RotarySpeed speed) {
    switch (speed) {
      case RotarySpeed::Slow:
        return 1;
      case RotarySpeed::Fast:
        return 2;
      default:
        return 0;
    }
  }

  lanes::Floats4 read(lanes::Floats4 delay) const;

  RotorDesign design_;
  DelayLine line_;
  double sample_rate_ = 0.0;
  double phase_ = 0.0;
  double speed_ = 0.0;
  double accelerate_ = 0.0;
  double decelerate_ = 0.0;
  double brake_ = 0.0;
  float samples_per_metre_ = 0.0f;
  // All lanes for a rotor with a reflection, else the direct paths alone: an unheard path reads
  // silence, so its state stays 0.
  lanes::Ints4 heard_{};
  alignas(16) std::array<float, kPathCount> states_{};
};

// Inline: the rotary runs both rotors every sample, and the calls cost more than they do.
inline void Rotor::turn(RotarySpeed speed, bool brake) {
  const double target = brake ? 0.0 : design_.speeds[speed_index(speed)];
  const double c = brake ? brake_ : (std::fabs(target) > std::fabs(speed_) ? accelerate_ : decelerate_);
  speed_ += (target - speed_) * c;
  if (target == 0.0 && std::fabs(speed_) < kRestSpeed) speed_ = 0.0;
  phase_ += speed_ / sample_rate_;
  phase_ = wrapped_phase(phase_);
}

inline lanes::Floats4 Rotor::read(lanes::Floats4 delay) const {
  return design_.read == RotorDesign::Read::Cubic ? line_.read_cubic(delay) : line_.read_linear(delay);
}

inline StereoFrame Rotor::process(const DirectionTables& tables, MicPosition left, MicPosition right, float distance_m) {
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
