#pragma once
// Rasters of cached geometries (those a ShapeCache built) at the device scale, kept between frames
// so that an unchanged cache is drawn as one image. Window thread only.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <cairo.h>

#include "toolkit/paint/draw_frame.h"
#include "toolkit/text/text_engine.h"

namespace toolkit {

class GeometryRasters {
 public:
  GeometryRasters() = default;
  ~GeometryRasters();
  GeometryRasters(const GeometryRasters&) = delete;
  GeometryRasters& operator=(const GeometryRasters&) = delete;

  // The raster of a cached geometry (cache_id not 0) at `scale`, built again when its revision or
  // the scale changed; owned by this cache and valid until the next call. Null when the frame is
  // empty or too large for a raster: the caller then draws it as vectors.
  cairo_surface_t* raster(const Geometry& geometry, float scale, const TextEngine& text);
  // Whether raster() gives the geometry a raster (a cached one that is neither empty nor too large).
  static bool has_raster(const Geometry& geometry, float scale);

  std::uint64_t builds() const { return builds_; }

 private:
  struct Raster {
    std::uint64_t revision = 0;
    float scale = 0.0f;
    cairo_surface_t* surface = nullptr;
  };
  // Caches that are gone leave their raster behind; a full table is emptied rather than aged.
  static constexpr std::size_t kMaxRasters = 512;
  // Larger frames are drawn as vectors every time instead.
  static constexpr int kMaxRasterSide = 4096;

  void clear();

  std::unordered_map<std::uint64_t, Raster> rasters_;
  std::uint64_t builds_ = 0;
};

}  // namespace toolkit
