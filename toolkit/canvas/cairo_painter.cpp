/*
 * Turns paint calls into drawing on one cairo context, whose matrix stays the identity between
 * calls. Quads and clips are snapped in device pixels, while text and uncached geometry are drawn
 * under a scaled matrix inside a save and restore. A pushed clip is a saved cairo state left open
 * until its pop, so pushes and pops must nest with every other save. Shadow masks and rasters come
 * from caches that outlive the painter.
 */
#include "toolkit/canvas/cairo_painter.h"

#include <cmath>

#include "toolkit/canvas/device_pixels.h"
#include "toolkit/canvas/geometry_drawing.h"
#include "toolkit/canvas/quad_drawing.h"
#include "toolkit/canvas/text_drawing.h"

namespace toolkit {
namespace {

bool finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Clips to the rectangle snapped to device pixels, so clip edges match quad edges.
void clip_to(cairo_t* cr, const Rect& bounds, float scale) {
  // The box is in device pixels, so this must run before any cairo_scale. cairo_clip intersects
  // with the current clip, so a nested clip can narrow its parent but not widen it.
  const DeviceRect box = snap_to_device(bounds, scale);
  cairo_rectangle(cr, box.x0, box.y0, std::max(0, box.width()), std::max(0, box.height()));
  cairo_clip(cr);
}

}  // namespace

CairoPainter::CairoPainter(cairo_t* cr, float scale, const TextEngine& text, CanvasCaches& caches)
    : cr_(cr), scale_(std::isfinite(scale) && scale > 0.0f ? scale : 1.0f), text_(text), caches_(caches) {}

CairoPainter::~CairoPainter() {
  while (open_clips_ > 0) pop_clip();
}

void CairoPainter::fill_quad(const Quad& quad, const Background& background) {
  draw_quad(cr_, quad, background, scale_, caches_.shadows);
}

void CairoPainter::draw_text(const TextRecord& text) {
  if (text.clip && !finite(*text.clip)) return;
  cairo_save(cr_);
  // Clipping comes before scaling; the other way round the scale would apply to the clip twice.
  if (text.clip) clip_to(cr_, *text.clip, scale_);
  cairo_scale(cr_, scale_, scale_);
  draw_text_line(cr_, text_,
                 {text.content, text.font, text.size, text.line_height, text.color, text.position, text.align_x,
                  text.align_y},
                 scale_);
  cairo_restore(cr_);
}

void CairoPainter::draw_geometry(const Geometry& geometry, Point origin) {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
  if (!std::isfinite(geometry.size.width) || !std::isfinite(geometry.size.height)) return;
  // The raster can also be null for a cached geometry that is empty or too large, which then takes
  // the vector branch below.
  cairo_surface_t* raster =
      geometry.cache_id != 0 ? caches_.rasters.raster(geometry, scale_, text_) : nullptr;
  cairo_save(cr_);
  if (raster) {
    // A raster is placed on whole device pixels, so it is copied without resampling.
    cairo_set_source_surface(cr_, raster, std::round(origin.x * scale_), std::round(origin.y * scale_));
    cairo_paint(cr_);
  } else {
    cairo_scale(cr_, scale_, scale_);
    cairo_translate(cr_, origin.x, origin.y);
    play_geometry(cr_, geometry, text_, scale_);
  }
  cairo_restore(cr_);
}

void CairoPainter::push_clip(const Rect& bounds) {
  // This save is matched in pop_clip, not here. The drawing methods restore their own saves before
  // returning, so the newest open state is the last clip's.
  cairo_save(cr_);
  ++open_clips_;
  // A clip that is not finite clips everything away, so its layer draws nothing.
  if (finite(bounds)) {
    clip_to(cr_, bounds, scale_);
  } else {
    cairo_rectangle(cr_, 0, 0, 0, 0);
    cairo_clip(cr_);
  }
}

void CairoPainter::pop_clip() {
  // An unmatched restore would undo a state saved by the context's owner, or put cairo into an
  // error state that stops further drawing.
  if (open_clips_ == 0) return;
  --open_clips_;
  cairo_restore(cr_);
}

}  // namespace toolkit
