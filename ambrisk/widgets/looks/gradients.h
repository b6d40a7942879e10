#pragma once

// GradientFill builders: each offset is clamped to 0..1 (NaN to 0) and the stops are added in list
// order; stops past the eighth are dropped by the fill. Pure.

#include <initializer_list>

#include "toolkit/paint/color.h"

namespace ambrisk {

// Top edge at offset 0, bottom edge at offset 1.
toolkit::GradientFill vertical_gradient(std::initializer_list<toolkit::ColorStop> stops);
// Left edge at offset 0, right edge at offset 1.
toolkit::GradientFill horizontal_gradient(std::initializer_list<toolkit::ColorStop> stops);

}  // namespace ambrisk
