/*
 * Keeps one rendered image per cache id and reuses it while revision and scale both match. The
 * table owns the surfaces: one is destroyed when its entry is rebuilt, when the table is emptied,
 * or with the object itself.
 */
#include "toolkit/canvas/geometry_rasters.h"

#include <cmath>

#include "toolkit/canvas/geometry_drawing.h"

namespace toolkit {
namespace {

cairo_surface_t* render(const Geometry& geometry, int width, int height, float scale, const TextEngine& text) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The scale is baked into the image here, so the painter copies it without scaling again.
  cairo_scale(cr, scale, scale);
  play_geometry(cr, geometry, text, scale);
  cairo_destroy(cr);
  return surface;
}

}  // namespace

GeometryRasters::~GeometryRasters() { clear(); }

void GeometryRasters::clear() {
  for (auto& [id, raster] : rasters_) cairo_surface_destroy(raster.surface);
  rasters_.clear();
}

bool GeometryRasters::has_raster(const Geometry& geometry, float scale) {
  // Rounding up keeps a partly covered last pixel: 10.2 at scale 1.5 is 15.3, so 16 pixels. A NaN
  // size fails the comparisons below and gets no raster.
  const float device_w = std::ceil(geometry.size.width * scale);
  const float device_h = std::ceil(geometry.size.height * scale);
  return geometry.cache_id != 0 && device_w >= 1.0f && device_h >= 1.0f && device_w <= kMaxRasterSide &&
         device_h <= kMaxRasterSide;
}

cairo_surface_t* GeometryRasters::raster(const Geometry& geometry, float scale, const TextEngine& text) {
  if (!has_raster(geometry, scale)) return nullptr;
  const float device_w = std::ceil(geometry.size.width * scale);
  const float device_h = std::ceil(geometry.size.height * scale);
  auto found = rasters_.find(geometry.cache_id);
  if (found != rasters_.end() && found->second.revision == geometry.revision && found->second.scale == scale) {
    return found->second.surface;
  }
  // Only a new id can empty the table; rebuilding a known one reuses its slot. The slot is looked
  // up after this, since clearing would invalidate it.
  if (found == rasters_.end() && rasters_.size() >= kMaxRasters) clear();
  Raster& slot = rasters_[geometry.cache_id];
  if (slot.surface) cairo_surface_destroy(slot.surface);
  slot = {geometry.revision, scale, render(geometry, int(device_w), int(device_h), scale, text)};
  ++builds_;
  return slot.surface;
}

}  // namespace toolkit
