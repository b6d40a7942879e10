// Built with AVX2 enabled for this file alone (drevolt/CMakeLists.txt): it calls no inline
// function shared with other files, so no wide copy of one is left for the linker to pick
// (see drevolt/lane_types.h).
#include "drevolt/effects/reverb/comb_lanes.h"

namespace drevolt {

namespace {

struct Avx2Lanes : LaneTypes<8> {};

}  // namespace

void step_combs_avx2(CombStep step) { step_combs<Avx2Lanes>(step); }

}  // namespace drevolt
