#pragma once
// Logical to device pixels: the window's scale factor is applied here once, and rectangle edges are
// snapped to whole device pixels so that hairlines stay one crisp pixel at any scale.
#include "toolkit/geometry.h"
#include "toolkit/paint/device_rect.h"
#include "toolkit/paint/looks.h"

namespace toolkit {

// Each edge rounds to the nearest device pixel (so neighbours share edges); a hairline (one logical
// pixel or less across) keeps its rounded thickness wherever it sits; a non-empty rectangle keeps at
// least one device pixel in each direction.
DeviceRect snap_to_device(const Rect& logical, float scale);

// A border width in whole device pixels, at least one for any positive width.
int snap_width_to_device(float logical_width, float scale);

// A shadow's blur radius in whole device pixels; none for a radius not above zero.
int snap_blur_to_device(float logical_radius, float scale);

// Corner radii scaled to device pixels and clamped to 0 .. half the shorter side.
CornerRadii device_radii(const CornerRadii& logical, float scale, const DeviceRect& bounds);

}  // namespace toolkit
