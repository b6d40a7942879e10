#pragma once

#include "toolkit/paint/color.h"

namespace ambrisk {

// a + (b - a) * t on all four channels, alpha included, with t clamped to 0..1 (NaN counts as 0):
// the one colour operation every hover and press effect is built from. Pure.
toolkit::Color mix_color(const toolkit::Color& a, const toolkit::Color& b, float t);

}  // namespace ambrisk
