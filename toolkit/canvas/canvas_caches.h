#pragma once
// What the cairo painter keeps from frame to frame: shadow masks and rasters of cached geometry.
// One per window; window thread only.
#include "toolkit/canvas/geometry_rasters.h"
#include "toolkit/canvas/shadow_masks.h"

namespace toolkit {

struct CanvasCaches {
  ShadowMasks shadows;
  GeometryRasters rasters;
};

}  // namespace toolkit
