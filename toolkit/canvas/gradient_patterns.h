#pragma once
// cairo patterns for the toolkit's fills. The caller owns the returned pattern (cairo_pattern_destroy).
#include <cairo.h>
#include <pixman.h>

#include "toolkit/paint/color.h"
#include "toolkit/paint/draw_frame.h"

namespace toolkit {

// A GradientFill over the rectangle (x, y, w, h): it runs along (sin θ, −cos θ) through the
// rectangle's centre, far enough that the two corners furthest along it sit at offsets 0 and 1; so π
// runs from the top edge to the bottom edge and π/2 from the left edge to the right edge.
cairo_pattern_t* angle_gradient_pattern(const GradientFill& fill, double x, double y, double w, double h);

// A LinearGradient between its two points, in the coordinates of the current cairo matrix.
cairo_pattern_t* point_gradient_pattern(const LinearGradient& gradient);

void set_source_color(cairo_t* cr, const Color& color);
// The colour set_source_color gives cairo, as cairo's solid source hands it to pixman: premultiplied,
// 16 bits a channel.
pixman_color_t solid_source_color(const Color& color);

}  // namespace toolkit
