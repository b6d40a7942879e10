#pragma once

// Expected looks for the style tests, written out by hand from the palette, independent of the
// gradient builders under test.

#include <initializer_list>
#include <numbers>

#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "toolkit/paint/looks.h"

namespace ambrisk::testing {

inline toolkit::GradientFill gradient(float angle, std::initializer_list<toolkit::ColorStop> stops) {
  toolkit::GradientFill fill;
  fill.angle = angle;
  for (const toolkit::ColorStop& stop : stops) fill.add_stop(stop.offset, stop.color);
  return fill;
}
inline toolkit::GradientFill vgrad(std::initializer_list<toolkit::ColorStop> stops) {
  return gradient(std::numbers::pi_v<float>, stops);
}
inline toolkit::GradientFill vgrad(Color top, Color bottom) { return vgrad({{0.0f, top}, {1.0f, bottom}}); }
inline toolkit::GradientFill hgrad(std::initializer_list<toolkit::ColorStop> stops) {
  return gradient(std::numbers::pi_v<float> / 2.0f, stops);
}

inline toolkit::Border radius(float r) { return {Color::transparent(), 0.0f, {r, r, r, r}}; }

inline Color lit(Color c, float h) { return mix_color(c, HIGHLIGHT, h); }

}  // namespace ambrisk::testing
