/*
 * Draws a point handle as a filled circle, with a translucent full-circle ring stroked first when
 * active; the ring's radius of 11 leaves a gap around the enlarged 6.5 dot.
 */
#include "ambrisk/widgets/curves/handle_dot.h"

#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/stroke_paths.h"

namespace ambrisk {

namespace {

constexpr float kDotRadius = 5.0f;
constexpr float kActiveDotRadius = 6.5f;
constexpr float kRingRadius = 11.0f;
constexpr float kRingWidth = 1.5f;
constexpr float kRingAlpha = 0.55f;

}  // namespace

void draw_handle_dot(toolkit::Painter& painter, toolkit::Color color, toolkit::Point center, bool active) {
  if (active) {
    stroke_arc(painter, color.with_alpha(kRingAlpha), center, kRingRadius, 0.0f, toolkit::kTwoPi, kRingWidth);
  }
  fill_circle(painter, color, center, active ? kActiveDotRadius : kDotRadius);
}

}  // namespace ambrisk
