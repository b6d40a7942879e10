// Built with AVX2 enabled for this file alone (drevolt/CMakeLists.txt): it calls no inline
// function shared with other files, so no wide copy of one is left for the linker to pick
// (see drevolt/lane_types.h).
#include "drevolt/effects/reverb/hall_lanes.h"

namespace drevolt {

namespace {

struct Avx2Lanes : LaneTypes<8> {};
struct Avx2Pair : LaneTypes<4> {};

}  // namespace

StereoFrame step_hall_avx2(HallStep step) { return step_hall<Avx2Lanes, Avx2Pair>(step); }

}  // namespace drevolt
