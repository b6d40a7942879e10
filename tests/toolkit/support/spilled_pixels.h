#pragma once
// Pixels a call paints outside the extent it says it has: the call drawn alone through the cairo
// painter onto a transparent image of its extent grown by a margin, every touched pixel of the
// margin counted. 0 means the extent holds all it paints (within the margin's reach).
#include <cairo.h>

#include <cstdint>

#include "toolkit/canvas/cairo_extents.h"
#include "toolkit/canvas/cairo_painter.h"
#include "toolkit/paint/call_extent.h"

namespace toolkit::test {

inline constexpr int kSpillMargin = 24;

// `extent` as call_extent gives it, or any other rectangle to hold the call against.
inline int spilled_pixels(const RecordingPainter::Call& call, const DeviceRect& extent, float scale,
                          const TextEngine& text, CanvasCaches& caches) {
  const DeviceRect area = extent.empty() ? DeviceRect{0, 0, 64, 64}
                                         : DeviceRect{extent.x0 - kSpillMargin, extent.y0 - kSpillMargin,
                                                      extent.x1 + kSpillMargin, extent.y1 + kSpillMargin};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height());
  cairo_surface_set_device_offset(surface, -area.x0, -area.y0);
  cairo_t* cr = cairo_create(surface);
  {
    CairoPainter painter(cr, scale, text, caches);
    RecordingPainter::replay(call, painter);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  int spilled = 0;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < area.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < area.width(); ++x) {
      const bool inside = x + area.x0 >= extent.x0 && x + area.x0 < extent.x1 && y + area.y0 >= extent.y0 &&
                          y + area.y0 < extent.y1;
      if (!inside && (row[x] >> 24) != 0) ++spilled;
    }
  }
  cairo_surface_destroy(surface);
  return spilled;
}

}  // namespace toolkit::test
