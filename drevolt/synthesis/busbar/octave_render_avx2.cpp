// Built with AVX2 enabled for this file alone (drevolt/CMakeLists.txt): it calls no inline
// function shared with other files, so no wide copy of one is left for the linker to pick
// (see drevolt/lane_types.h).
#include "drevolt/synthesis/busbar/octave_render.h"
#include "drevolt/synthesis/busbar/tone_generator_config.h"

namespace drevolt {

namespace {

// Four lanes, in AVX2's three-operand encoding: eight-lane groups ran slower on the processor
// measured, since every lane's table read is a load of its own and the halves cost shuffles.
struct Avx2Lanes : LaneTypes<4> {};
// The filter's slots are contiguous: eight at a time.
struct Avx2WideLanes : LaneTypes<8> {};

}  // namespace

void render_octaves_avx2(const OctaveRenderInput& input, float* tones) {
  render_octaves<Avx2Lanes, kPitchClasses>(input, tones);
}

void filter_tones_avx2(const float* coeffs, float* states, float* tones, std::size_t count) {
  filter_tones<Avx2WideLanes>(coeffs, states, tones, count);
}

}  // namespace drevolt
