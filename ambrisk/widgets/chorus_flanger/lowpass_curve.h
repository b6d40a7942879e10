#pragma once

// The chorus view's "wet tone" curve: a one-pole low-pass response drawn one point per pixel. Window
// thread, inside a draw.

#include <functional>

#include "toolkit/paint/painter.h"

namespace ambrisk {

// Point i of first..end-1 is the response at 100 × 200^(i / point_count) Hz (20 kHz at i = point_count),
// evaluated at 48000 Hz with the cutoff read from `cutoff_hz` for each point, placed at x = left + 6 + i
// and at y from top + 8 (0 dB) down to top + box_height - 14 (24 dB of attenuation or more). The points
// are stroked as one polyline; first >= end draws nothing.
void lowpass_curve_path(toolkit::Painter& painter, int point_count, const std::function<float()>& cutoff_hz,
                        float left, float top, float box_height, int first, int end, toolkit::Color color,
                        float width);

}  // namespace ambrisk
