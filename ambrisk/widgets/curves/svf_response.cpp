/*
 * Computes the denominator the four modes share, then divides the mode's own numerator by it.
 */
#include "ambrisk/widgets/curves/svf_response.h"

#include <cmath>

namespace ambrisk {

float svf_response(drevolt::FxFilterMode mode, float ratio, float q) {
  const float band = ratio / q;
  const float low = 1.0f - ratio * ratio;
  const float e = std::sqrt(band * band + low * low);
  // The negated test also catches NaN, which a ratio and q of 0 produce through 0 / 0.
  if (!(e >= 1e-9f)) return 0.0f;
  switch (mode) {
    case drevolt::FxFilterMode::Lowpass: return 1.0f / e;
    case drevolt::FxFilterMode::Highpass: return ratio * ratio / e;
    case drevolt::FxFilterMode::Bandpass: return band / e;
    case drevolt::FxFilterMode::Notch: return std::abs(low) / e;
  }
  return 0.0f;
}

}  // namespace ambrisk
