#pragma once
#include <array>

#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/effects/rotary/direction_tables.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/float_lanes.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/state_visitor.h"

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

}  // namespace drevolt
