/*
 * Blends two colours channel by channel; halfway between 0.2 and 0.6, for example, is 0.4.
 */
#include "ambrisk/widgets/looks/mix_color.h"

#include "drevolt/safe_math.h"

namespace ambrisk {

toolkit::Color mix_color(const toolkit::Color& a, const toolkit::Color& b, float t) {
  const float k = drevolt::safe_clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

}  // namespace ambrisk
