#pragma once
// Deterministic random numbers: the same tag always gives the same sequence, so a rendered
// sound repeats bit for bit.
#include <cstdint>

namespace drevolt {

// Four ASCII letters read as a big-endian 32-bit number: four_letter_tag("cont") == 0x636F6E74.
constexpr uint64_t four_letter_tag(const char (&letters)[5]) {
  uint64_t tag = 0;
  for (int i = 0; i < 4; ++i) tag = (tag << 8) | static_cast<uint8_t>(letters[i]);
  return tag;
}

// One SplitMix64 step: turns a seed into a well-mixed 64-bit value (wrapping arithmetic).
constexpr uint64_t splitmix64(uint64_t seed) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// One xorshift32 draw with the shifts 13, 17 and 5. A state of 0 stays 0, so seeds avoid it.
constexpr uint32_t xorshift32(uint32_t x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

// A draw as a fraction x * 2^-32. Rounding to float can give exactly 1.0 for the largest draws.
constexpr float unit_from_draw(uint32_t x) {
  return static_cast<float>(static_cast<double>(x) * (1.0 / 4294967296.0));
}

}  // namespace drevolt
