/*
 * Builds blurred A8 masks and caches them by size, corner radii and blur. A miss draws the rounded
 * rectangle with cairo, blurs its bytes in place and stores the surface. The cache owns the
 * surfaces and destroys them when it is full or goes away.
 */
#include "toolkit/canvas/shadow_masks.h"

#include <cmath>

#include "toolkit/canvas/box_blur.h"
#include "toolkit/canvas/rounded_rect_path.h"

namespace toolkit {
namespace {

int quarter_pixels(float radius) { return int(std::lround(radius * 4.0f)); }

cairo_surface_t* build_mask(int width, int height, const CornerRadii& radii, int blur) {
  // The margin grows both sides: blur 5 has box radius 3 and margin 6, so a 20 × 10 box needs a 32
  // × 22 mask.
  const int margin = ShadowMasks::margin(blur);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width + 2 * margin, height + 2 * margin);
  cairo_t* cr = cairo_create(surface);
  append_rounded_rect(cr, margin, margin, width, height, radii);
  cairo_fill(cr);
  cairo_destroy(cr);
  // cairo must finish its writes before the bytes are changed directly, and be told afterwards
  // that they changed.
  cairo_surface_flush(surface);
  box_blur_alpha(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                 cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface),
                 ShadowMasks::box_radius(blur));
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

ShadowMasks::~ShadowMasks() {
  for (auto& [key, surface] : masks_) cairo_surface_destroy(surface);
}

cairo_surface_t* ShadowMasks::mask(int width, int height, const CornerRadii& radii, int blur) {
  const Key key{width, height, quarter_pixels(radii[0]), quarter_pixels(radii[1]), quarter_pixels(radii[2]),
                quarter_pixels(radii[3]), blur};
  if (auto found = masks_.find(key); found != masks_.end()) return found->second;
  ++misses_;
  // Emptying comes before the insert, so the returned mask survives, but masks handed out earlier
  // do not.
  if (masks_.size() >= kMaxMasks) {
    for (auto& [old_key, surface] : masks_) cairo_surface_destroy(surface);
    masks_.clear();
  }
  return masks_.emplace(key, build_mask(width, height, radii, blur)).first->second;
}

}  // namespace toolkit
