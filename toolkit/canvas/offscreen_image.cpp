/*
 * Owns a cairo image surface and the context that draws on it. The constructor turns a logical
 * size and scale into whole device pixels and lays down the background. Drawing then goes through
 * paint(), which flushes the surface so that pixel() can read its bytes directly. pixel() undoes
 * cairo's premultiplied alpha, while write_png() hands the surface to cairo.
 */
#include "toolkit/canvas/offscreen_image.h"

#include <algorithm>
#include <cmath>

#include "toolkit/canvas/cairo_painter.h"
#include "toolkit/canvas/gradient_patterns.h"

namespace toolkit {
namespace {

// cairo's largest image side.
constexpr float kMaxSide = 32767.0f;

// Rounds up so a partly covered pixel still fits: 100.5 at scale 1.5 is 150.75, giving 151. A side
// that is not finite becomes 0, as it has no int value.
int device_side(float logical, float scale) {
  const float side = std::ceil(logical * scale);
  return std::isfinite(side) ? int(std::clamp(side, 0.0f, kMaxSide)) : 0;
}

float usable_scale(float scale) { return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f; }

// Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// Alpha 0 keeps no colour and would divide by zero.
int unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return alpha == 0 ? 0 : int((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

OffscreenImage::OffscreenImage(Size logical_size, float scale, const Color& background)
    : scale_(usable_scale(scale)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, device_side(logical_size.width, scale_),
                                          device_side(logical_size.height, scale_))),
      cr_(cairo_create(surface_)) {
  set_source_color(cr_, background);
  // SOURCE stores the background with its own alpha instead of blending it; OVER is put back for
  // the drawing that follows.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

OffscreenImage::~OffscreenImage() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void OffscreenImage::paint(const TextEngine& text, CanvasCaches& caches, const std::function<void(Painter&)>& draw) {
  {
    // The inner scope ends the painter before the flush.
    CairoPainter painter(cr_, scale_, text, caches);
    draw(painter);
  }
  cairo_surface_flush(surface_);
}

int OffscreenImage::width() const { return cairo_image_surface_get_width(surface_); }
int OffscreenImage::height() const { return cairo_image_surface_get_height(surface_); }

Rgba8 OffscreenImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
  const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  // ARGB32 is one native-endian word per pixel, premultiplied.
  const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(row)[x];
  const std::uint32_t a = word >> 24;
  return {unpremultiply((word >> 16) & 0xFF, a), unpremultiply((word >> 8) & 0xFF, a), unpremultiply(word & 0xFF, a),
          int(a)};
}

std::string OffscreenImage::write_png(const std::string& path) const {
  const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status == CAIRO_STATUS_SUCCESS) return {};
  return "could not write " + path + ": " + cairo_status_to_string(status);
}

}  // namespace toolkit
