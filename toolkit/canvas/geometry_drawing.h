#pragma once
// Plays a recorded Geometry on cairo, clipped to its frame. Coordinates are logical: the cairo
// matrix holds the window's scale.
#include <cairo.h>

#include "toolkit/paint/draw_frame.h"
#include "toolkit/text/text_engine.h"

namespace toolkit {

// The frame's commands in order with the frame's top-left corner at the current origin.
void play_geometry(cairo_t* cr, const Geometry& geometry, const TextEngine& text, float scale);

}  // namespace toolkit
