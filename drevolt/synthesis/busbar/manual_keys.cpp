/*
 * Derives a section's repeatable starting randomness from its tag.
 */
#include "drevolt/synthesis/busbar/manual_keys.h"

namespace drevolt {

float contact_travel_fraction(std::size_t contact, uint64_t tag) {
  const uint64_t seed = ((static_cast<uint64_t>(contact) + 1) * 0x9E3779B9ull) ^ tag;
  // The top 53 bits fit a double exactly and scale to below 1; rounding to float can still reach
  // 1.
  const double fraction = static_cast<double>(splitmix64(seed) >> 11) * 0x1p-53;
  return std::fmin(static_cast<float>(fraction), 1.0f);
}

uint32_t initial_rng_state(uint64_t tag) {
  const auto state = static_cast<uint32_t>(splitmix64(tag) >> 32);
  return state == 0 ? 0xDEADBEEFu : state;  // xorshift32 would stay at 0 for ever
}

}  // namespace drevolt
