#pragma once

// The log-frequency plot the EQ curve and the filter view share: an 8 px margin inside their bounds,
// 20 Hz at the left edge and 20 kHz at the right. Pure.

#include "toolkit/geometry.h"

namespace ambrisk {

toolkit::Rect response_plot_area(const toolkit::Rect& bounds);
// The x of a frequency on the plot (below 20 Hz at the left edge, above 20 kHz at the right).
float frequency_x(float frequency_hz, const toolkit::Rect& plot);
// The frequency a pointer at x stands for, clamped to 20 Hz..20 kHz.
float frequency_at_x(float x, const toolkit::Rect& plot);
// The frequency of the plot's column at pixel offset i.
float column_frequency(int offset, const toolkit::Rect& plot);

}  // namespace ambrisk
