#pragma once
// The outline of a quad in device pixels, with one radius per corner.
#include <cairo.h>

#include "toolkit/paint/looks.h"

namespace toolkit {

// Appends a closed sub-path of the rectangle (x, y, w, h) with radii in the order top-left, top-right,
// bottom-right, bottom-left, each already clamped to half the shorter side.
void append_rounded_rect(cairo_t* cr, double x, double y, double w, double h, const CornerRadii& radii);

}  // namespace toolkit
