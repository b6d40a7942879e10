#pragma once
// The sample step of the Compact's octave filters, one filter to a vector lane, written once over
// a lane type so that every width runs OctaveFilter::process's double operations in the same order
// on each lane and gives the same bits. A lane type is a LadderLaneTypes of its width.
//
// Everything here is a template of the lane type or plain data, and each file that builds the
// step declares lane types of its own: the AVX2 file compiles it with wider instructions, and a
// function both files emitted under one name could let the linker hand the AVX2 copy to
// processors without it (see drevolt/lane_types.h).
#include <cstddef>
#include <cstdint>
#include <limits>

#include "drevolt/lane_types.h"
#include "drevolt/synthesis/compact/octave_filter.h"

namespace drevolt {

// Six filters, padded to whole groups of two and of four lanes.
inline constexpr std::size_t kLadderLanes = 8;

// Each quantity of every filter, lane by lane. Padding lanes hold zeros and stay silent.
struct LadderLanes {
  alignas(32) double inv1[kLadderLanes] = {};
  alignas(32) double couple1[kLadderLanes] = {};
  alignas(32) double inv2[kLadderLanes] = {};
  alignas(32) double couple2[kLadderLanes] = {};
  alignas(32) double inv3[kLadderLanes] = {};
  alignas(32) double conductance[kLadderLanes] = {};
  // Companion states and node voltages of nodes 1, 2 and 3.
  alignas(32) double state[3][kLadderLanes] = {};
  alignas(32) double voltage[3][kLadderLanes] = {};
};

template <std::size_t kLanes>
struct LadderLaneTypes {
  static constexpr std::size_t kWidth = kLanes;
  typedef double Doubles __attribute__((vector_size(8 * kLanes)));
  typedef int64_t DoubleBits __attribute__((vector_size(8 * kLanes)));
  typedef float Floats __attribute__((vector_size(4 * kLanes)));
  typedef int32_t FloatBits __attribute__((vector_size(4 * kLanes)));
};

// The output is clamped to it so the conversion to single precision stays finite.
inline constexpr double kLadderFloatMax = std::numeric_limits<float>::max();

// Lanes whose magnitude is below `floor` to +0, the others (NaN too) kept: fabs(x) < floor lane
// by lane, the magnitude taken by clearing the sign bit.
template <class Lanes, class Values, class Bits, typename Scalar>
Values flush_below_lanes(Values x, Scalar floor) {
  const Bits bits = reinterpret_cast<Bits>(x);
  const Bits sign = (Bits{} + 1) << (8 * sizeof(Scalar) - 1);
  const Bits tiny = reinterpret_cast<Values>(bits & ~sign) < floor;
  return reinterpret_cast<Values>(bits & ~tiny);
}

// Lanes first .. first + kWidth - 1 of one sample.
template <class Lanes>
void step_ladder_group(LadderLanes& ladder, std::size_t first, const double* x, float* out) {
  using Doubles = typename Lanes::Doubles;
  using DoubleBits = typename Lanes::DoubleBits;
  const auto at = [first](const double* quantity) { return load_lanes<Lanes, Doubles>(quantity + first); };
  const Doubles s1 = at(ladder.state[0]);
  const Doubles s2 = at(ladder.state[1]);
  const Doubles s3 = at(ladder.state[2]);
  const Doubles u1 = (kLadderInputConductance * at(x) + s1) * at(ladder.inv1);
  const Doubles u2 = (s2 + u1 / kLadderMiddleOhms) * at(ladder.inv2);
  const Doubles v3 = (s3 + u2 / kLadderOuterOhms) * at(ladder.inv3);
  const Doubles v2 = u2 - at(ladder.couple2) * v3;
  const Doubles v1 = u1 - at(ladder.couple1) * v2;
  store_lanes<Lanes>(ladder.voltage[0] + first, v1);
  store_lanes<Lanes>(ladder.voltage[1] + first, v2);
  store_lanes<Lanes>(ladder.voltage[2] + first, v3);
  const Doubles twice_conductance = 2.0 * at(ladder.conductance);
  const auto next_state = [&](const Doubles& v, const Doubles& s) {
    return flush_below_lanes<Lanes, Doubles, DoubleBits>(twice_conductance * v - s, kLadderStateFloor);
  };
  store_lanes<Lanes>(ladder.state[0] + first, next_state(v1, s1));
  store_lanes<Lanes>(ladder.state[1] + first, next_state(v2, s2));
  store_lanes<Lanes>(ladder.state[2] + first, next_state(v3, s3));
  const Doubles ceiling = Doubles{} + kLadderFloatMax;
  // v3 > ceiling, then v3 < -ceiling, as in OctaveFilter::process; NaN passes both.
  const Doubles below = ceiling < v3 ? ceiling : v3;
  const Doubles clamped = -ceiling > below ? -ceiling : below;
  using Floats = typename Lanes::Floats;
  const Floats narrow = __builtin_convertvector(clamped, Floats);
  store_lanes<Lanes>(out + first, flush_below_lanes<Lanes, Floats, typename Lanes::FloatBits>(narrow, kLadderOutputFloor));
}

// One sample of every filter: x[i] into lane i, its output to out[i], kLadderLanes of each.
template <class Lanes>
void step_ladder_lanes(LadderLanes& ladder, const double* x, float* out) {
  static_assert(kLadderLanes % Lanes::kWidth == 0);
  for (std::size_t first = 0; first < kOctaveFilters; first += Lanes::kWidth) {
    step_ladder_group<Lanes>(ladder, first, x, out);
  }
}

// The AVX2 build of the step; only where vector_path_supported(VectorPath::kAvx2).
void step_ladder_lanes_avx2(LadderLanes& ladder, const double* x, float* out);

}  // namespace drevolt
