#pragma once

// PaintExtents: what only a canvas knows about where its calls paint: how it places a line's glyphs
// (the paint layer has no fonts), how it snaps a clip to device pixels and how far it spreads a
// shadow's blur. Asked when a frame is placed on a window's pixels; window thread only.

#include "toolkit/geometry.h"
#include "toolkit/paint/device_rect.h"
#include "toolkit/paint/painter.h"

namespace toolkit {

class PaintExtents {
 public:
  virtual ~PaintExtents() = default;

  // The logical box the line's glyphs and icons can touch where the canvas places them, its own clip
  // left out; zero wide when the line draws nothing. The canvas's snapping of the baseline may move it
  // by up to half a device pixel.
  virtual Rect text_ink(const TextRecord& text) const = 0;
  // The device pixels a clip to `bounds` lets through at `scale`; empty for a clip that is not finite.
  virtual DeviceRect clip_pixels(const Rect& bounds, float scale) const = 0;
  // How many device pixels a shadow of this blur radius reaches past its offset box at `scale`.
  virtual int shadow_margin(float blur_radius, float scale) const = 0;
};

}  // namespace toolkit
