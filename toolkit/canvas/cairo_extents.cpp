/*
 * Works out the painted area of text, clips and shadows without painting. Text ink is in logical
 * pixels, while clips and shadow margins are in device pixels. Clips go through the same snapping
 * as the cairo painter's, so the two have to change together.
 */
#include "toolkit/canvas/cairo_extents.h"

#include <algorithm>
#include <cmath>

#include "toolkit/canvas/chevron_icon.h"
#include "toolkit/canvas/device_pixels.h"
#include "toolkit/canvas/shadow_masks.h"
#include "toolkit/canvas/text_drawing.h"
#include "toolkit/text/text_placement.h"

namespace toolkit {
namespace {

Rect united(const Rect& a, const Rect& b) {
  // An empty first rectangle must not count, or a line with icons and no glyph ink would stretch
  // to the origin. The negated test also catches a NaN width.
  if (!(a.width > 0.0f)) return b;
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

}  // namespace

Rect CairoExtents::text_ink(const TextRecord& text) const {
  if (!draws_text(text.size, text.line_height, text.position, text.content)) return {};
  const ShapedText& shaped = text_.shape(text.content, text.font, text.size);
  const float x = line_start_x(shaped, text.position.x, text.align_x);
  const float baseline = baseline_y(shaped, text.line_height, text.position.y, text.align_y);
  // Glyph ink is relative to the line's start and baseline, so it is moved there before the icons
  // are joined to it.
  Rect ink = shaped.glyph_ink.width > 0.0f ? shaped.glyph_ink.translated(x, baseline) : Rect{};
  for (float icon_x : shaped.icon_x) {
    if (const std::optional<Rect> chevron = chevron_path(x + icon_x, baseline, shaped.size).bounds()) {
      // Round caps and joins reach half the stroke past the path.
      ink = united(ink, chevron->grown(0.5f * chevron_stroke_width(shaped.size)));
    }
  }
  return ink;
}

DeviceRect CairoExtents::clip_pixels(const Rect& bounds, float scale) const {
  // NaN would pass through the clamp and has no defined rounding. The painter likewise draws
  // nothing under such a clip.
  if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
      !std::isfinite(bounds.height)) {
    return {};
  }
  return snap_to_device(bounds, scale);
}

int CairoExtents::shadow_margin(float blur_radius, float scale) const {
  // A small radius can round to no blur: 0.4 at scale 1 becomes 0 and needs no margin.
  const int blur = snap_blur_to_device(blur_radius, scale);
  return blur == 0 ? 0 : ShadowMasks::margin(blur);
}

}  // namespace toolkit
