// Built with AVX2 enabled for this file alone (drevolt/CMakeLists.txt): it calls no inline
// function shared with other files, so no wide copy of one is left for the linker to pick
// (see octave_filter_lanes.h).
#include "drevolt/synthesis/compact/octave_filter_lanes.h"

namespace drevolt {
namespace {

// Two groups of four lanes, the second half padding.
struct Avx2Lanes : LadderLaneTypes<4> {};

}  // namespace

void step_ladder_lanes_avx2(LadderLanes& ladder, const double* x, float* out) {
  step_ladder_lanes<Avx2Lanes>(ladder, x, out);
}

}  // namespace drevolt
