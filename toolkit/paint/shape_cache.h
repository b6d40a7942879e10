#pragma once

// ShapeCache: a Geometry kept between draws and rebuilt only when its key or its size changes. Widgets
// keep one in their state (so it survives view rebuilds) and draw it every frame.

#include <cstdint>
#include <functional>
#include <optional>

#include "toolkit/paint/draw_frame.h"

namespace toolkit {

// The next id of the one process-wide counter; never 0. Window threads may call it concurrently.
std::uint64_t next_shape_cache_id();

template <class Key>  // Key: a copyable value with ==
class ShapeCache {
 public:
  ShapeCache() : id_(next_shape_cache_id()) {}
  // A copy is a different cache: it takes a fresh id, so two caches never share a painter raster.
  ShapeCache(const ShapeCache& other) : id_(next_shape_cache_id()), key_(other.key_), geometry_(other.geometry_) {
    geometry_.cache_id = id_;
  }
  ShapeCache& operator=(const ShapeCache& other) {
    if (this != &other) {
      key_ = other.key_;
      geometry_ = other.geometry_;
      geometry_.cache_id = id_;
      ++geometry_.revision;
    }
    return *this;
  }

  std::uint64_t id() const { return id_; }
  // How many times the geometry has been built.
  std::uint64_t revision() const { return geometry_.revision; }

  // The geometry for this key and size, built by `build` when either differs from the last build.
  const Geometry& get(const Key& key, Size size, const std::function<void(DrawFrame&)>& build) {
    if (!key_ || !(*key_ == key) || !(geometry_.size == size)) {
      DrawFrame frame(size);
      build(frame);
      const std::uint64_t revision = geometry_.revision + 1;
      geometry_ = frame.take_geometry();
      geometry_.cache_id = id_;
      geometry_.revision = revision;
      key_ = key;
    }
    return geometry_;
  }

  // Forgets the key, so the next get builds again.
  void clear() { key_.reset(); }

 private:
  std::uint64_t id_;
  std::optional<Key> key_;
  Geometry geometry_;
};

}  // namespace toolkit
