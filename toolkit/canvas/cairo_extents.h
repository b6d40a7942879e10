#pragma once
// Where the cairo painter's calls paint, for what the paint layer cannot know itself: a line's glyphs
// and icons as the text engine shapes them, clips snapped as the painter snaps them, and the margin
// of its shadow masks. Window thread only.
#include "toolkit/paint/paint_extents.h"
#include "toolkit/text/text_engine.h"

namespace toolkit {

class CairoExtents final : public PaintExtents {
 public:
  // The engine must outlive this.
  explicit CairoExtents(const TextEngine& text) : text_(text) {}

  Rect text_ink(const TextRecord& text) const override;
  DeviceRect clip_pixels(const Rect& bounds, float scale) const override;
  int shadow_margin(float blur_radius, float scale) const override;

 private:
  const TextEngine& text_;
};

}  // namespace toolkit
