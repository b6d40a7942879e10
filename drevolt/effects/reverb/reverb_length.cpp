/*
 * Scales tabled line lengths to the running rate and finds primes by trial division.
 */
#include "drevolt/effects/reverb/reverb_length.h"

#include <algorithm>
#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

std::size_t scaled_length(std::size_t reference, float sample_rate, float reference_hz) {
  // 1116 tabled at 44100 Hz becomes 1214.7 at 48000 Hz, hence 1215.
  const float scaled = static_cast<float>(reference) * sample_rate / reference_hz;
  return std::max<std::size_t>(saturating_cast<std::size_t>(std::round(scaled)), 2);
}

namespace {
bool is_prime(std::size_t n) {
  if (n < 2) return false;
  // A composite n has a divisor no larger than its square root.
  for (std::size_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}
}  // namespace

std::size_t next_prime(std::size_t n) {
  while (!is_prime(n)) ++n;
  return n;
}

}  // namespace drevolt
