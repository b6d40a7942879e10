// Built with AVX2 enabled for this file alone (drevolt/CMakeLists.txt): it calls no inline
// function shared with other files, so no wide copy of one is left for the linker to pick
// (see drevolt/lane_types.h).
#include "drevolt/synthesis/busbar/octave_render.h"
#include "drevolt/synthesis/busbar/tone_generator_config.h"

namespace drevolt {

namespace {

struct Avx2Wide : LaneTypes<8> {};
struct Avx2Narrow : LaneTypes<4> {};

}  // namespace

void render_octaves_avx2(const OctaveRenderInput& input, float* tones) {
  render_octaves<Avx2Wide, Avx2Narrow, kPitchClasses>(input, tones);
}

}  // namespace drevolt
