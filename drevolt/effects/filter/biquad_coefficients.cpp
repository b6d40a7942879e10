/*
 * Narrows the double-precision design to float only after the whole calculation, so the
 * intermediate steps do not lose precision to single-precision rounding.
 */
#include "drevolt/effects/filter/biquad_coefficients.h"

#include "drevolt/effects/eq/biquad_design.h"

namespace drevolt {

FloatBiquadCoefficients biquad_coefficients(const EqBand& band, float sample_rate) {
  const BiquadCoefficients c = design_biquad(band, sample_rate);
  return {static_cast<float>(c.b0), static_cast<float>(c.b1), static_cast<float>(c.b2), static_cast<float>(c.a1),
          static_cast<float>(c.a2)};
}

}  // namespace drevolt
