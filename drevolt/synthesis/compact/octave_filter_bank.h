#pragma once
// The Compact's six octave filters stepped side by side, one filter to a vector lane. Each lane
// runs OctaveFilter::process's double operations in the same order, so every filter gives the
// bits a lone OctaveFilter with the same capacitors and input would. Built on the main thread;
// set_capacitors, reset and process run on the audio thread without allocation.
#include <array>
#include <cstddef>
#include <span>

#include "drevolt/state_visitor.h"
#include "drevolt/synthesis/compact/octave_filter.h"
#include "drevolt/synthesis/compact/octave_filter_lanes.h"
#include "drevolt/vector_path.h"

namespace drevolt {

class OctaveFilterBank {
 public:
  // `sample_rate` is finite and at least 8000 Hz; filter i's capacitors are `capacitors_f[i]` each.
  OctaveFilterBank(double sample_rate, const std::array<float, kOctaveFilters>& capacitors_f);

  // OctaveFilter::set_capacitors for filter `filter` (below kOctaveFilters).
  void set_capacitors(std::size_t filter, float capacitor_f);
  // Every filter's states and node voltages back to 0; the capacitors stay.
  void reset();
  // One sample of every filter, x[i] into filter i: the outputs OctaveFilter::process gives.
  std::array<float, kOctaveFilters> process(const std::array<double, kOctaveFilters>& x);

  double capacitor(std::size_t filter) const { return coefficients_[filter].capacitor_f; }
  std::array<double, 3> voltage(std::size_t filter) const;

  // Where the processor lacks `path`, SSE2 runs; the bits are the same on every path.
  void set_vector_path(VectorPath path) { vector_path_ = supported_or_sse2(path); }
  VectorPath vector_path() const { return vector_path_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    for (const double* node : lanes_.state) visit(std::span<const double>(node, kOctaveFilters));
    for (const double* node : lanes_.voltage) visit(std::span<const double>(node, kOctaveFilters));
  }

 private:
  double sample_rate_;
  std::array<LadderCoefficients, kOctaveFilters> coefficients_{};
  LadderLanes lanes_;
  VectorPath vector_path_ = fastest_vector_path();
};

}  // namespace drevolt
