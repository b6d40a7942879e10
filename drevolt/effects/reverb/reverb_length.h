#pragma once
#include <cstddef>

namespace drevolt {

// Reference rates at which the reverb networks' lengths are tabled.
inline constexpr float kRoomHallReferenceHz = 44100.0f;
inline constexpr float kPlateReferenceHz = 29761.0f;

// A length tabled at `reference_hz` scaled to `sample_rate`: the nearest integer (ties away
// from zero), at least 2.
std::size_t scaled_length(std::size_t reference, float sample_rate, float reference_hz);

// The smallest prime >= n.
std::size_t next_prime(std::size_t n);

}  // namespace drevolt
