#pragma once
// flush_non_normal (drevolt/safe_math.h) on every lane at once, for the reverbs' vector steps.
#include <cstdint>
#include <limits>

#include "drevolt/lane_types.h"

namespace drevolt {

// Each lane that is zero, subnormal, infinite or NaN becomes +0; a normal lane stays as it is.
template <class Lanes>
typename Lanes::Floats flush_non_normal_lanes(typename Lanes::Floats x) {
  using Floats = typename Lanes::Floats;
  using Ints = typename Lanes::Ints;
  // Constants, not calls: the AVX2 builds must call no inline function (drevolt/lane_types.h).
  constexpr int32_t kMagnitudeBits = std::numeric_limits<int32_t>::max();
  constexpr float kSmallestNormal = std::numeric_limits<float>::min();
  constexpr float kLargestNormal = std::numeric_limits<float>::max();
  const auto raw = reinterpret_cast<Ints>(x);
  const auto magnitude = reinterpret_cast<Floats>(raw & kMagnitudeBits);
  const Ints normal = (magnitude >= kSmallestNormal) & (magnitude <= kLargestNormal);
  return reinterpret_cast<Floats>(raw & normal);
}

}  // namespace drevolt
