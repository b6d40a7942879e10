#pragma once

// The dot of a draggable point handle (filter view, delay taps, reverb display): 5 across the radius,
// or 6.5 inside a ring of 11 while it is active (hovered or dragged). Window thread, inside a draw.

#include "toolkit/paint/painter.h"

namespace ambrisk {

void draw_handle_dot(toolkit::Painter& painter, toolkit::Color color, toolkit::Point center, bool active);

}  // namespace ambrisk
