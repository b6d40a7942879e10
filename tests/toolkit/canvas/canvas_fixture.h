#pragma once
// Offscreen renders for pixel probes: one text engine over the embedded fonts for the whole suite.
#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/paint/device_rect.h"
#include "toolkit/text/embedded_fonts.h"

namespace toolkit::test {

// Probes allow 2 of 255 per channel: cairo's gradients and coverage round differently by position.
inline constexpr int kTolerance = 2;

inline const TextEngine& shared_text_engine() {
  static const TextEngine engine({embedded_fonts(), Font{"Geist", FontWeight::Normal}, 16.0f});
  return engine;
}

inline const Font kGeist{"Geist", FontWeight::Normal};

// A line of white text.
inline TextRecord text_at(std::string content, Point position, HorizontalAlignment align_x = HorizontalAlignment::Left,
                          Font font = kGeist, float size = 12.0f) {
  TextRecord record;
  record.content = std::move(content);
  record.font = std::move(font);
  record.size = size;
  record.color = Color::white();
  record.position = position;
  record.align_x = align_x;
  return record;
}

inline Rgba8 rgb(int r, int g, int b) { return {r, g, b, 255}; }

inline ::testing::AssertionResult near(const Rgba8& actual, const Rgba8& expected) {
  const bool close = std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
                     std::abs(actual.b - expected.b) <= kTolerance && std::abs(actual.a - expected.a) <= kTolerance;
  if (close) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                       << actual.a << "), expected (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ", " << expected.a << ")";
}

// Runs `draw` on a cairo context over `pixels` (RGB24, width × height, rows of width × 4 bytes) with
// its clip set to `clip`, as a tile of the window is drawn.
template <typename Draw>
void draw_clipped(std::vector<std::uint8_t>& pixels, int width, int height, const DeviceRect& clip, Draw draw) {
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_RGB24, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_rectangle(cr, clip.x0, clip.y0, clip.width(), clip.height());
  cairo_clip(cr);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

class CanvasTest : public ::testing::Test {
 protected:
  // A black image of the logical size at the scale, drawn by `draw`.
  std::unique_ptr<OffscreenImage> render(Size size, float scale, const std::function<void(Painter&)>& draw) {
    auto image = std::make_unique<OffscreenImage>(size, scale, Color::black());
    image->paint(shared_text_engine(), caches_, draw);
    return image;
  }

  CanvasCaches caches_;
};

}  // namespace toolkit::test
