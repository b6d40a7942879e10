#pragma once
// ShapePath fills and strokes on cairo, in the coordinates of the current cairo matrix.
#include <cairo.h>

#include "toolkit/paint/draw_frame.h"
#include "toolkit/paint/shape_path.h"

namespace toolkit {

// True when every point, radius and angle of the path is finite; a path with any other value is
// dropped whole, before cairo sees it.
bool is_drawable(const ShapePath& path);

void fill_path(cairo_t* cr, const ShapePath& path, const Paint& paint);
// A stroke whose width is not positive and finite draws nothing.
void stroke_path(cairo_t* cr, const ShapePath& path, const Stroke& stroke);

}  // namespace toolkit
