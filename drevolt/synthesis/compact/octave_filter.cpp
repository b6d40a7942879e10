#include "drevolt/synthesis/compact/octave_filter.h"

#include <cmath>
#include <limits>

#include "drevolt/safe_math.h"

namespace drevolt {
namespace {

constexpr double kInputConductance = 1.0 / kLadderInputOhms;
// Diagonal conductances of the nodes without their capacitors: node 1 sees the input and the
// middle resistor, nodes 2 and 3 the middle and outer resistors (node 3's load equals the middle).
constexpr double kNode1Conductance = 0.00007916666666666668;
constexpr double kNode23Conductance = 0.00009696969696969698;
constexpr double kMiddleConductance = 1.0 / kLadderMiddleOhms;
constexpr double kOuterConductance = 1.0 / kLadderOuterOhms;
// Trapezoidal rule without prewarping.
constexpr double kBilinearK = 2.0;

double flush_tiny_state(double s) { return std::fabs(s) < 1e-200 ? 0.0 : s; }

}  // namespace

OctaveFilter::OctaveFilter(double sample_rate, float capacitor_f) : sample_rate_(sample_rate) {
  set_capacitors(capacitor_f);
}

void OctaveFilter::set_capacitors(float capacitor_f) {
  const double c = nan_max(static_cast<double>(capacitor_f), 1e-15);
  for (std::size_t j = 0; j < 3; ++j) {
    c_[j] = c;
    const double gc = kBilinearK * c_[j] * sample_rate_;
    state_[j] += (gc - gc_[j]) * voltage_[j];
    gc_[j] = gc;
  }
  inv1_ = 1.0 / (gc_[0] + kNode1Conductance);
  couple1_ = -kMiddleConductance * inv1_;
  inv2_ = 1.0 / (gc_[1] + kNode23Conductance + couple1_ * kMiddleConductance);
  couple2_ = -kOuterConductance * inv2_;
  inv3_ = 1.0 / (gc_[2] + kNode23Conductance + couple2_ * kOuterConductance);
}

void OctaveFilter::reset() {
  state_ = {};
  voltage_ = {};
}

float OctaveFilter::process(double x) {
  const double u1 = (kInputConductance * x + state_[0]) * inv1_;
  const double u2 = (state_[1] + u1 / kLadderMiddleOhms) * inv2_;
  const double v3 = (state_[2] + u2 / kLadderOuterOhms) * inv3_;
  const double v2 = u2 - couple2_ * v3;
  const double v1 = u1 - couple1_ * v2;
  voltage_ = {v1, v2, v3};
  for (std::size_t j = 0; j < 3; ++j) {
    state_[j] = flush_tiny_state(2.0 * gc_[j] * voltage_[j] - state_[j]);
  }
  // Clamped so the conversion to single precision stays finite.
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  const float out = static_cast<float>(v3 > kFloatMax ? kFloatMax : v3 < -kFloatMax ? -kFloatMax : v3);
  return std::fabs(out) < 1e-30f ? 0.0f : out;
}

}  // namespace drevolt
