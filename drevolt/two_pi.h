#pragma once
// One full turn in radians for the phase and frequency arithmetic, in the type that arithmetic runs in.
#include <numbers>

namespace drevolt {

// 2 * pi rounded once to T: doubling is exact, so this equals 2 * std::numbers::pi_v<T> to the bit.
template <class T>
inline constexpr T kTwoPi = 2 * std::numbers::pi_v<T>;

}  // namespace drevolt
