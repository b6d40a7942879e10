#pragma once
// Lanes of one vector width as GNU vector types, for code written once over its width and built
// for each vector path (drevolt/vector_path.h), so that every path runs the same float
// operations in the same order on every lane and renders the same bits.
//
// Code over lanes is all templates of the lane type, and each file that builds it declares lane
// types of its own, derived from these in an unnamed namespace: the AVX2 file compiles with wider
// instructions, and a function both files emitted under one name could let the linker hand the
// AVX2 copy to processors without it.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace drevolt {

template <std::size_t kLanes>
struct LaneTypes {
  static constexpr std::size_t kWidth = kLanes;
  typedef uint32_t Uints __attribute__((vector_size(4 * kLanes)));
  typedef int32_t Ints __attribute__((vector_size(4 * kLanes)));
  typedef float Floats __attribute__((vector_size(4 * kLanes)));
};

// A vector's worth of values from memory, and back. Of the lane type too, though it takes no
// part: each build of the code over lanes then has copies of its own.
template <class Lanes, class Vector, class Scalar>
Vector load_lanes(const Scalar* from) {
  Vector lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

template <class Lanes, class Vector, class Scalar>
void store_lanes(Scalar* to, Vector lanes) {
  std::memcpy(to, &lanes, sizeof lanes);
}

}  // namespace drevolt
