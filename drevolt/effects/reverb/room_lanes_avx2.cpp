// Built with AVX2 enabled for this file alone (drevolt/CMakeLists.txt): it calls no inline
// function shared with other files, so no wide copy of one is left for the linker to pick
// (see drevolt/lane_types.h).
#include "drevolt/effects/reverb/room_lanes.h"

namespace drevolt {

namespace {

struct Avx2Lanes : LaneTypes<8> {};
struct Avx2Pair : LaneTypes<4> {};

}  // namespace

StereoFrame step_room_avx2(RoomStep step) { return step_room<Avx2Lanes, Avx2Pair>(step); }

}  // namespace drevolt
