#pragma once
// The few arithmetic traps of C++ that the audio code must never fall into, in one place.
#include <cmath>
#include <concepts>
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

namespace detail {

// The C library's fmin and fmax, bit for bit: on a tie (+0 against -0 too) both give the second
// operand; of two NaNs the first comes back. A signalling NaN, which arithmetic never makes, is
// ignored like any NaN, where the library returns a NaN. Written out because the library calls
// are never inlined, and the audio loops use them per sample.
template <std::floating_point Float>
constexpr Float min_ignoring_nan(Float a, Float b) {
  if (b != b) return a;
  if (a != a) return b;
  return a < b ? a : b;
}

template <std::floating_point Float>
constexpr Float max_ignoring_nan(Float a, Float b) {
  if (b != b) return a;
  if (a != a) return b;
  return a > b ? a : b;
}

}  // namespace detail

// Minimum and maximum that ignore a NaN operand (the other one wins), as fmin and fmax do.
constexpr float nan_min(float a, float b) { return detail::min_ignoring_nan(a, b); }
constexpr float nan_max(float a, float b) { return detail::max_ignoring_nan(a, b); }
constexpr double nan_min(double a, double b) { return detail::min_ignoring_nan(a, b); }
constexpr double nan_max(double a, double b) { return detail::max_ignoring_nan(a, b); }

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

// x - floor(x), bit for bit. A phase that one step took past a turn lies in [-1, 2), where the
// floor is -1, 0 or 1 and the general floor's sequence is not needed; floor(-0) is -0, so 0
// is taken only strictly above 0.
template <std::floating_point Float>
Float wrapped_phase(Float x) {
  if (x > Float(0) && x < Float(1)) return x;
  if (x >= Float(1) && x < Float(2)) return x - Float(1);
  if (x >= Float(-1) && x < Float(0)) return x - Float(-1);
  return x - std::floor(x);
}

}  // namespace drevolt
