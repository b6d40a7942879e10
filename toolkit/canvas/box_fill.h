#pragma once
// One colour over whole device pixels, composited by pixman alone. cairo fills such a box (a quad
// with no corner, border or shadow, snapped to the pixels) by the same one composite of its solid
// source, so the bytes are the same, without the path, clip and compositor set-up that cost cairo
// most of a small fill.
#include <pixman.h>

#include "toolkit/paint/color.h"
#include "toolkit/paint/device_rect.h"

namespace toolkit {

// Fills `box` (cut by the image) with `color` over what is there, as cairo's OVER fill of it does;
// `pixels`: an x8r8g8b8 image.
void fill_box(pixman_image_t* pixels, const DeviceRect& box, const Color& color);

}  // namespace toolkit
