/*
 * Keeps six ladders in arrays ordered by quantity, so that one vector load fetches the same
 * quantity of neighbouring filters. A capacitor change goes through the scalar coefficient code
 * and is then copied into the filter's lane; the sample step reads just the lanes. The step runs
 * in the width chosen by the vector path, over arrays padded to eight.
 */
#include "drevolt/synthesis/compact/octave_filter_bank.h"

#include <algorithm>
#include <cstring>

namespace drevolt {
namespace {

// Three groups of two lanes, in SSE2's pairs of doubles.
struct Sse2Lanes : LadderLaneTypes<2> {};

}  // namespace

OctaveFilterBank::OctaveFilterBank(double sample_rate, const std::array<float, kOctaveFilters>& capacitors_f)
    : sample_rate_(sample_rate) {
  for (std::size_t i = 0; i < kOctaveFilters; ++i) set_capacitors(i, capacitors_f[i]);
}

void OctaveFilterBank::set_capacitors(std::size_t filter, float capacitor_f) {
  const LadderCoefficients next = ladder_coefficients(capacitor_f, sample_rate_);
  for (std::size_t j = 0; j < 3; ++j) {
    double& state = lanes_.state[j][filter];
    // Uses the filter's old conductance, so coefficients_[filter] may be overwritten only after
    // all three nodes are carried over.
    state = carried_state(state, lanes_.voltage[j][filter], coefficients_[filter].conductance, next.conductance);
  }
  coefficients_[filter] = next;
  // These lane copies must stay equal to coefficients_[filter]: process reads the lanes, while
  // capacitor() and the next carry-over read the struct.
  lanes_.inv1[filter] = next.inv1;
  lanes_.couple1[filter] = next.couple1;
  lanes_.inv2[filter] = next.inv2;
  lanes_.couple2[filter] = next.couple2;
  lanes_.inv3[filter] = next.inv3;
  lanes_.conductance[filter] = next.conductance;
}

void OctaveFilterBank::reset() {
  for (double* node : lanes_.state) std::fill_n(node, kLadderLanes, 0.0);
  for (double* node : lanes_.voltage) std::fill_n(node, kLadderLanes, 0.0);
}

std::array<float, kOctaveFilters> OctaveFilterBank::process(const std::array<double, kOctaveFilters>& x) {
  // The four-lane step loads inputs 4 to 7 as one group, past the six in x, so the input is
  // widened with zeros.
  double padded[kLadderLanes] = {};
  std::memcpy(padded, x.data(), sizeof x);
  float out[kLadderLanes];
  if (vector_path_ == VectorPath::kAvx2) {
    step_ladder_lanes_avx2(lanes_, padded, out);
  } else {
    // Three groups of two cover lanes 0 to 5 and leave out[6] and out[7] unwritten, which is why
    // just six values are copied below.
    step_ladder_lanes<Sse2Lanes>(lanes_, padded, out);
  }
  std::array<float, kOctaveFilters> outputs;
  std::copy_n(out, kOctaveFilters, outputs.begin());
  return outputs;
}

std::array<double, 3> OctaveFilterBank::voltage(std::size_t filter) const {
  return {lanes_.voltage[0][filter], lanes_.voltage[1][filter], lanes_.voltage[2][filter]};
}

}  // namespace drevolt
