#pragma once

// The small waveform icons of the wave-shape options. Window thread, inside a draw.

#include <functional>

#include "toolkit/paint/painter.h"

namespace ambrisk {

// One period of `wave` (phase 0..1 to a value, clamped to -1..1, positive up) across width w and height
// h centred on `center`, as 48 separate line segments 1.5 wide. The phase stops at 0.9999, so a wave
// defined on [0, 1) is never asked for phase 1.
void draw_wave_icon(toolkit::Painter& painter, const std::function<float(float)>& wave, toolkit::Color color,
                    toolkit::Point center, float w, float h);

}  // namespace ambrisk
