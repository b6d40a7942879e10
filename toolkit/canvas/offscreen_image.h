#pragma once
// Drawing into an image in memory instead of a window: for review images, snapshots and pixel tests.
// Window thread (or any one thread) only.
#include <cstdint>
#include <functional>
#include <string>

#include <cairo.h>

#include "toolkit/canvas/canvas_caches.h"
#include "toolkit/paint/painter.h"
#include "toolkit/text/text_engine.h"

namespace toolkit {

// One pixel, 0..255 per channel, not premultiplied.
struct Rgba8 {
  int r = 0;
  int g = 0;
  int b = 0;
  int a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class OffscreenImage {
 public:
  // An image of the logical size at the scale (device pixels per logical pixel), rounded up to whole
  // device pixels and filled with `background`.
  OffscreenImage(Size logical_size, float scale, const Color& background = Color::transparent());
  ~OffscreenImage();
  OffscreenImage(const OffscreenImage&) = delete;
  OffscreenImage& operator=(const OffscreenImage&) = delete;

  // Runs `draw` with a cairo painter over this image.
  void paint(const TextEngine& text, CanvasCaches& caches, const std::function<void(Painter&)>& draw);

  int width() const;   // device pixels
  int height() const;  // device pixels
  float scale() const { return scale_; }
  // The pixel at device (x, y); transparent outside the image.
  Rgba8 pixel(int x, int y) const;
  // Writes the image as PNG; returns an empty text on success, else what went wrong.
  std::string write_png(const std::string& path) const;
  // The drawing context, for checks of cairo's status.
  cairo_t* context() const { return cr_; }

 private:
  float scale_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace toolkit
