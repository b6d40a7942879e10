/*
 * Solves a resistor and capacitor ladder one sample at a time by direct elimination, without
 * iteration. A capacitor change is worked out once into a set of factors, and each sample step
 * then uses only those factors, three companion states and the input. The node voltages of the
 * last step are kept because the next capacitor change needs them to carry the states over.
 */
#include "drevolt/synthesis/compact/octave_filter.h"

#include <cmath>
#include <limits>

#include "drevolt/safe_math.h"

namespace drevolt {
namespace {

// Diagonal conductances of the nodes without their capacitors: node 1 sees the input and the
// middle resistor, nodes 2 and 3 the middle and outer resistors (node 3's load equals the middle).
constexpr double kNode1Conductance = 0.00007916666666666668;
constexpr double kNode23Conductance = 0.00009696969696969698;
constexpr double kMiddleConductance = 1.0 / kLadderMiddleOhms;
constexpr double kOuterConductance = 1.0 / kLadderOuterOhms;
// Trapezoidal rule without prewarping.
constexpr double kBilinearK = 2.0;

double flush_tiny_state(double s) { return std::fabs(s) < kLadderStateFloor ? 0.0 : s; }

}  // namespace

LadderCoefficients ladder_coefficients(float capacitor_f, double sample_rate) {
  LadderCoefficients k;
  k.capacitor_f = nan_max(static_cast<double>(capacitor_f), 1e-15);
  k.conductance = kBilinearK * k.capacitor_f * sample_rate;
  k.inv1 = 1.0 / (k.conductance + kNode1Conductance);
  k.couple1 = -kMiddleConductance * k.inv1;
  // couple1 is negative, so this subtracts what node 1 already accounts for; inv1 and couple1 must
  // therefore exist first, as inv2 and couple2 must for inv3.
  k.inv2 = 1.0 / (k.conductance + kNode23Conductance + k.couple1 * kMiddleConductance);
  k.couple2 = -kOuterConductance * k.inv2;
  k.inv3 = 1.0 / (k.conductance + kNode23Conductance + k.couple2 * kOuterConductance);
  return k;
}

double carried_state(double state, double voltage, double old_conductance, double new_conductance) {
  // The capacitor current is conductance * voltage - state, and this shift leaves it unchanged:
  // with voltage 0.5, a conductance going from 0.003 to 0.005 adds 0.001 to the state.
  return state + (new_conductance - old_conductance) * voltage;
}

OctaveFilter::OctaveFilter(double sample_rate, float capacitor_f) : sample_rate_(sample_rate) {
  set_capacitors(capacitor_f);
}

void OctaveFilter::set_capacitors(float capacitor_f) {
  const LadderCoefficients next = ladder_coefficients(capacitor_f, sample_rate_);
  for (std::size_t j = 0; j < 3; ++j) {
    // Needs the old conductance, so coefficients_ is replaced only after the loop. During
    // construction everything is 0 and the states stay 0.
    state_[j] = carried_state(state_[j], voltage_[j], coefficients_.conductance, next.conductance);
  }
  coefficients_ = next;
}

void OctaveFilter::reset() {
  state_ = {};
  voltage_ = {};
}

float OctaveFilter::process(double x) {
  const LadderCoefficients& k = coefficients_;
  const double u1 = (kLadderInputConductance * x + state_[0]) * k.inv1;
  const double u2 = (state_[1] + u1 / kLadderMiddleOhms) * k.inv2;
  const double v3 = (state_[2] + u2 / kLadderOuterOhms) * k.inv3;
  // Elimination ran from node 1 to node 3, so node 3 is known first and the others follow
  // backwards.
  const double v2 = u2 - k.couple2 * v3;
  const double v1 = u1 - k.couple1 * v2;
  voltage_ = {v1, v2, v3};
  for (std::size_t j = 0; j < 3; ++j) {
    // The trapezoidal update, using this sample's voltage and the previous state. Flushing ends a
    // decaying tail at exact 0 before it reaches slow subnormal numbers.
    state_[j] = flush_tiny_state(2.0 * k.conductance * voltage_[j] - state_[j]);
  }
  // Clamped so the conversion to single precision stays finite.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  const float out = static_cast<float>(v3 > kFloatMax ? kFloatMax : v3 < -kFloatMax ? -kFloatMax : v3);
  return std::fabs(out) < kLadderOutputFloor ? 0.0f : out;
}

}  // namespace drevolt
