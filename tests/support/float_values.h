#pragma once
// The non-finite inputs and the bit view that tests of numeric code share.
#include <bit>
#include <cstdint>
#include <limits>

namespace test_support {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

inline uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }

}  // namespace test_support
