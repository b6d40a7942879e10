#pragma once
// A quad on cairo in device pixels: its shadow, its background and its border, in that order.
#include <cairo.h>

#include <optional>

#include "toolkit/canvas/shadow_masks.h"
#include "toolkit/paint/device_rect.h"
#include "toolkit/paint/painter.h"

namespace toolkit {

// True when every coordinate, width, radius, offset and blur of the quad is finite: anything else
// is dropped before cairo sees it.
bool is_drawable(const Quad& quad);

// Draws onto `cr` whose matrix is the identity (device pixels); `scale` turns logical into device
// pixels. The border lies inside the bounds; a transparent background draws only the border.
void draw_quad(cairo_t* cr, const Quad& quad, const Background& background, float scale, ShadowMasks& shadows);

// The device pixels a quad fills when all draw_quad would draw of it is one visible colour over
// them: no corner radius, border or shadow. None for any other quad.
std::optional<DeviceRect> plain_box(const Quad& quad, const Background& background, float scale);

// True when the clip's edges cross none of the quad's rounded corners, nor its shadow's when that is
// not a blurred mask placed on whole pixels: the sloped anti-aliased edges cairo draws otherwise where
// a clip edge cuts them. Its straight sides lie on whole device pixels. (A left or right clip edge also
// moves where cairo starts a gradient's scanline, which can change its pixels by a level; callers
// that need the same bytes keep those edges where they were.)
bool drawn_alike_within(const Quad& quad, float scale, const DeviceRect& clip);

}  // namespace toolkit
