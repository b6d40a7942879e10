#pragma once
// One of the Compact's six flute formant filters: a passive three-node RC ladder (80 kOhm in,
// 15 kOhm, 33 kOhm, a 15 kOhm load, one equal capacitor to ground at each node), solved by nodal
// analysis with trapezoidal companion models in double precision. Its gain at 0 Hz is 15/143.
// Built on the main thread; rebuild and process run on the audio thread without allocation.
#include <array>
#include <cstddef>

#include "drevolt/state_visitor.h"

namespace drevolt {

inline constexpr std::size_t kOctaveFilters = 6;

// Capacitors of the filters for the sounding octaves C2 .. C7, in farads, before scaling.
inline constexpr std::array<float, kOctaveFilters> kOctaveCapacitors = {33e-9f,  15e-9f,  6.8e-9f,
                                                                        3.9e-9f, 1.8e-9f, 1e-9f};
// The range the capacitor scale ("Round Filter Scale") is clamped to.
inline constexpr float kMinCapacitorScale = 0.25f;
inline constexpr float kMaxCapacitorScale = 4.0f;

// The ladder's resistors in ohms: the two input resistors together, then node 1 to 2, node 2 to
// 3, and the load at node 3.
inline constexpr double kLadderInputOhms = 47000.0 + 33000.0;
inline constexpr double kLadderMiddleOhms = 15000.0;
inline constexpr double kLadderOuterOhms = 33000.0;
inline constexpr double kLadderLoadOhms = 15000.0;
// 15/143 in single precision: the ladder's gain at 0 Hz.
inline constexpr float kLadderDcGain = 0.104895107f;
inline constexpr double kLadderInputConductance = 1.0 / kLadderInputOhms;
// Magnitudes below these are flushed to 0: the companion states' and the output's.
inline constexpr double kLadderStateFloor = 1e-200;
inline constexpr float kLadderOutputFloor = 1e-30f;

// What a sample step of the ladder needs for one capacitor value, worked out only when the
// capacitors change: the forward elimination of the tridiagonal node equations.
struct LadderCoefficients {
  double capacitor_f = 0.0;  // each capacitor, after the floor
  double conductance = 0.0;  // each capacitor's trapezoidal companion conductance, 2 C fs
  double inv1 = 0.0;
  double couple1 = 0.0;
  double inv2 = 0.0;
  double couple2 = 0.0;
  double inv3 = 0.0;
};

// The coefficients for capacitors of max(capacitor_f, 1e-15) at `sample_rate`.
LadderCoefficients ladder_coefficients(float capacitor_f, double sample_rate);
// A companion state carried across a change of its capacitor's conductance, so that its node
// voltage holds and a held tone does not jump.
double carried_state(double state, double voltage, double old_conductance, double new_conductance);

class OctaveFilter {
 public:
  // `sample_rate` is finite and at least 8000 Hz. The capacitors are `capacitor_f` each.
  OctaveFilter(double sample_rate, float capacitor_f);

  // Sets all three capacitors to max(capacitor_f, 1e-15) and moves the companion states by the
  // change of their conductances, so a held tone does not jump.
  void set_capacitors(float capacitor_f);
  // States and node voltages back to 0; the capacitors stay.
  void reset();
  // One sample; the output (node 3) in single precision, 0 below 1e-30 in magnitude.
  float process(double x);

  double capacitor() const { return coefficients_.capacitor_f; }
  const std::array<double, 3>& voltage() const { return voltage_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit(std::span<const double>(state_));
    visit(std::span<const double>(voltage_));
  }

 private:
  double sample_rate_;
  LadderCoefficients coefficients_{};
  std::array<double, 3> state_{};
  std::array<double, 3> voltage_{};
};

}  // namespace drevolt
