#pragma once
// A quad on cairo in device pixels: its shadow, its background and its border, in that order.
#include <cairo.h>

#include "toolkit/canvas/shadow_masks.h"
#include "toolkit/paint/painter.h"

namespace toolkit {

// True when every coordinate, width, radius, offset and blur of the quad is finite: anything else
// is dropped before cairo sees it.
bool is_drawable(const Quad& quad);

// Draws onto `cr` whose matrix is the identity (device pixels); `scale` turns logical into device
// pixels. The border lies inside the bounds; a transparent background draws only the border.
void draw_quad(cairo_t* cr, const Quad& quad, const Background& background, float scale, ShadowMasks& shadows);

}  // namespace toolkit
