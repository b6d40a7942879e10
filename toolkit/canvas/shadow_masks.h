#pragma once
// Blurred alpha masks of rounded rectangles for drop shadows, kept between frames: a shadow of the
// same device size, radii and blur reuses its mask. Window thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include <cairo.h>

#include "toolkit/paint/looks.h"

namespace toolkit {

class ShadowMasks {
 public:
  ShadowMasks() = default;
  ~ShadowMasks();
  ShadowMasks(const ShadowMasks&) = delete;
  ShadowMasks& operator=(const ShadowMasks&) = delete;

  // The mask of a width × height rounded rectangle blurred by `blur` device pixels, with `margin()`
  // pixels of room on every side. Owned by this cache; valid until the next call.
  cairo_surface_t* mask(int width, int height, const CornerRadii& radii, int blur);

  // Two box passes of this radius blur the mask by about `blur` pixels.
  static int box_radius(int blur) { return (blur + 1) / 2; }
  // Room around the rectangle that the blur spreads into.
  static int margin(int blur) { return 2 * box_radius(blur); }

  std::size_t size() const { return masks_.size(); }
  std::uint64_t misses() const { return misses_; }

 private:
  // Radii are keyed in quarter pixels: closer than that, two masks cannot be told apart.
  using Key = std::tuple<int, int, int, int, int, int, int>;
  // A full cache is emptied: shadow shapes are few and stable, so this is rare.
  static constexpr std::size_t kMaxMasks = 256;

  std::map<Key, cairo_surface_t*> masks_;
  std::uint64_t misses_ = 0;
};

}  // namespace toolkit
