#include "ambrisk/shell/cairo_frame_canvas.h"

#include <cairo.h>

#include <type_traits>

#include "toolkit/canvas/cairo_painter.h"

namespace ambrisk {

void replay(const RecordedFrame& frame, toolkit::Painter& painter) {
  using toolkit::RecordingPainter;
  for (const RecordingPainter::Call& call : frame) {
    std::visit(
        [&painter](const auto& recorded) {
          using Call = std::decay_t<decltype(recorded)>;
          if constexpr (std::is_same_v<Call, RecordingPainter::QuadCall>) {
            painter.fill_quad(recorded.quad, recorded.background);
          } else if constexpr (std::is_same_v<Call, RecordingPainter::TextCall>) {
            painter.draw_text(recorded.text);
          } else if constexpr (std::is_same_v<Call, RecordingPainter::GeometryCall>) {
            painter.draw_geometry(recorded.geometry, recorded.origin);
          } else if constexpr (std::is_same_v<Call, RecordingPainter::PushClipCall>) {
            painter.push_clip(recorded.bounds);
          } else {
            painter.pop_clip();
          }
        },
        call);
  }
}

CairoFrameCanvas::CairoFrameCanvas(const toolkit::EditorWindowSettings& settings) : text_(settings) {}

void CairoFrameCanvas::rasterize(const RecordedFrame& frame, float scale, uint8_t* pixels, uint32_t width,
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
    replay(frame, painter);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace ambrisk
