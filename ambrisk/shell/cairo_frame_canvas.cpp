#include "ambrisk/shell/cairo_frame_canvas.h"

#include <cairo.h>

#include "toolkit/canvas/cairo_painter.h"

namespace ambrisk {

CairoFrameCanvas::CairoFrameCanvas(const toolkit::EditorWindowSettings& settings) : text_(settings) {}

void CairoFrameCanvas::rasterize(const toolkit::RecordingPainter& frame, float scale, uint8_t* pixels, uint32_t width,
                                 uint32_t height) {
  // RGB24 rows of a 32-bit pixel are width × 4 bytes, as the presenter lays them out.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                                                 static_cast<int>(height), static_cast<int>(width * 4));
  cairo_t* cr = cairo_create(surface);
  // Whatever the program leaves undrawn is black, never the previous frame.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  {
    toolkit::CairoPainter painter(cr, scale, text_, caches_);
    frame.replay(painter);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace ambrisk
