/*
 * Builds linear gradients from a stop list, the two public functions differing only in the angle.
 */
#include "ambrisk/widgets/looks/gradients.h"

#include <numbers>

#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

toolkit::GradientFill gradient_at(float angle, std::initializer_list<toolkit::ColorStop> stops) {
  toolkit::GradientFill fill;
  fill.angle = angle;
  // Clamping keeps computed offsets in range, but nothing sorts them, so callers list their stops
  // in ascending order.
  for (const toolkit::ColorStop& stop : stops) fill.add_stop(drevolt::safe_clamp(stop.offset, 0.0f, 1.0f), stop.color);
  return fill;
}

}  // namespace

toolkit::GradientFill vertical_gradient(std::initializer_list<toolkit::ColorStop> stops) {
  // Angles count clockwise from up, so π runs downwards and π/2 to the right.
  return gradient_at(std::numbers::pi_v<float>, stops);
}

toolkit::GradientFill horizontal_gradient(std::initializer_list<toolkit::ColorStop> stops) {
  return gradient_at(std::numbers::pi_v<float> / 2.0f, stops);
}

}  // namespace ambrisk
