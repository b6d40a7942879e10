#pragma once
// The few arithmetic traps of C++ that the audio code must never fall into, in one place.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace drevolt {

// Float to integer that saturates at the type's ends and gives 0 for NaN (a plain cast is UB).
template <typename Int, typename Float>
constexpr Int saturating_cast(Float x) {
  static_assert(std::is_integral_v<Int> && std::is_floating_point_v<Float>);
  if (!(x == x)) return 0;
  constexpr Float lo = static_cast<Float>(std::numeric_limits<Int>::min());
  constexpr Float hi = static_cast<Float>(std::numeric_limits<Int>::max());
  if (x <= lo) return std::numeric_limits<Int>::min();
  if (x >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(x);
}

// Minimum and maximum that ignore a NaN operand (the other one wins), as fmin and fmax do.
inline float nan_min(float a, float b) { return std::fmin(a, b); }
inline float nan_max(float a, float b) { return std::fmax(a, b); }
inline double nan_min(double a, double b) { return std::fmin(a, b); }
inline double nan_max(double a, double b) { return std::fmax(a, b); }

// Clamp that never sees lo > hi (the upper bound wins) and maps NaN to lo.
template <typename Float>
constexpr Float safe_clamp(Float x, Float lo, Float hi) {
  if (lo > hi) lo = hi;
  if (!(x >= lo)) return lo;
  if (x > hi) return hi;
  return x;
}

// A subnormal state becomes 0. Under the flush-to-zero mode that process sets no subnormal is
// ever produced, so this changes nothing there; it keeps states clean wherever the mode is off.
inline float flush_subnormal(float x) { return std::fabs(x) < std::numeric_limits<float>::min() ? 0.0f : x; }

// Zero, subnormal, infinite or NaN states are flushed to 0 before they are stored.
inline float flush_non_normal(float x) { return std::isnormal(x) ? x : 0.0f; }
inline double flush_non_normal(double x) { return std::isnormal(x) ? x : 0.0; }

}  // namespace drevolt
