/*
 * Looks up the sag for the held keys, scales it in decibels by the amount and converts the result
 * to a linear gain.
 */
#include "drevolt/synthesis/key_load.h"

#include <array>
#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {
// dB of sag by keys held, 0..10.
constexpr std::array<float, 11> kKeyLoadDb{0.0f,     0.0f,     -1.1598f, -2.0291f, -2.4987f, -2.9952f,
                                           -3.5218f, -4.0823f, -4.6815f, -4.9975f, -4.9998f};
}  // namespace

float key_load_target(float amount, uint32_t held_keys) {
  const float a = std::isfinite(amount) ? safe_clamp(amount, 0.0f, 1.0f) : 0.0f;
  const float db = kKeyLoadDb[held_keys < 10 ? held_keys : 10];
  // Four keys at amount 0.5 halve -2.4987 dB to -1.24935 dB, a gain of about 0.866.
  const float gain = std::pow(10.0f, a * db / 20.0f);
  return std::isfinite(gain) ? gain : 0.0f;
}

}  // namespace drevolt
