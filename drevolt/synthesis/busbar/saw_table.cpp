/*
 * Sums the ramp's sine series in double precision, one table entry at a time, and derives the
 * shift, mask and scale that split a 32-bit phase into index and fraction. A length of 2048 gives
 * a shift of 21.
 */
#include "drevolt/synthesis/busbar/saw_table.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <numbers>

#include "drevolt/two_pi.h"

namespace drevolt {

SawTable::SawTable(uint32_t partials, uint32_t length)
    : values_(length + 1, 0.0f),
      length_(length),
      shift_(32 - static_cast<uint32_t>(std::countr_zero(length))),
      frac_mask_((uint32_t{1} << shift_) - 1),
      frac_scale_(std::ldexp(1.0f, -static_cast<int>(shift_))),
      partials_(partials) {
  assert(std::has_single_bit(length) && length >= 2);
  // sin(2 pi k i / L) only takes the L values sin(2 pi m / L); compute them once.
  std::vector<double> sine(length);
  for (uint32_t m = 0; m < length; ++m) {
    sine[m] = std::sin(kTwoPi<double> * static_cast<double>(m) / length);
  }
  const uint32_t mask = length - 1;
  for (uint32_t i = 0; i < length; ++i) {
    double sum = 0.0;
    for (uint32_t k = 1; k <= partials; ++k) {
      // The mask drops whole cycles: with length 2048, k = 3 and i = 1000 give 3000, which becomes
      // entry 952.
      sum += sine[(static_cast<uint64_t>(k) * i) & mask] / k;
    }
    // The full series sums to (pi - x) / 2, so this factor gives x / pi - 1, rising from -1 to 1.
    values_[i] = static_cast<float>(-(2.0 / std::numbers::pi) * sum);
  }
  values_[length] = values_[0];
}

}  // namespace drevolt
