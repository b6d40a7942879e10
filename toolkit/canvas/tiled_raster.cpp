#include "toolkit/canvas/tiled_raster.h"

#include <cairo.h>

#include <vector>

#include "toolkit/canvas/cairo_painter.h"

namespace toolkit {
namespace {

// For each tile, row by row, the drawing calls whose reach touches it, in call order.
std::vector<std::vector<std::uint32_t>> calls_by_tile(const PlacedFrame& frame, const TileSet& tiles) {
  std::vector<std::vector<std::uint32_t>> bins(std::size_t(tiles.columns()) * tiles.rows());
  for (std::size_t i = 0; i < frame.calls.size(); ++i) {
    const RecordingPainter::Call& call = frame.calls[i];
    if (std::holds_alternative<RecordingPainter::PushClipCall>(call) ||
        std::holds_alternative<RecordingPainter::PopClipCall>(call)) {
      continue;
    }
    int first_column = 0, end_column = 0, first_row = 0, end_row = 0;
    tiles.span(frame.reaches[i], first_column, end_column, first_row, end_row);
    for (int row = first_row; row < end_row; ++row) {
      for (int column = first_column; column < end_column; ++column) {
        if (tiles.marked(column, row)) bins[std::size_t(row) * tiles.columns() + column].push_back(std::uint32_t(i));
      }
    }
  }
  return bins;
}

void clip_to(cairo_t* cr, const DeviceRect& rect) {
  cairo_rectangle(cr, rect.x0, rect.y0, rect.width(), rect.height());
  cairo_clip(cr);
}

void draw_tile(cairo_t* cr, Painter& painter, const DeviceRect& tile, const std::vector<std::uint32_t>& calls,
               const PlacedFrame& frame) {
  cairo_save(cr);
  clip_to(cr, tile);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // The clip in force inside the tile, set anew only where it changes from one call to the next.
  DeviceRect clip = tile;
  bool narrowed = false;
  for (std::uint32_t i : calls) {
    const DeviceRect wanted = frame.clips[i].intersected(tile);
    if (wanted != clip) {
      if (narrowed) cairo_restore(cr);
      narrowed = wanted != tile;
      if (narrowed) {
        cairo_save(cr);
        clip_to(cr, wanted);
      }
      clip = wanted;
    }
    RecordingPainter::replay(frame.calls[i], painter);
  }
  if (narrowed) cairo_restore(cr);
  cairo_restore(cr);
}

}  // namespace

void rasterize_tiles(const PlacedFrame& frame, const TileSet& tiles, std::uint8_t* pixels, const TextEngine& text,
                     CanvasCaches& caches) {
  if (tiles.empty() || frame.window.empty()) return;
  const int width = frame.window.width();
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, frame.window.height(), width * 4);
  cairo_t* cr = cairo_create(surface);
  {
    const std::vector<std::vector<std::uint32_t>> bins = calls_by_tile(frame, tiles);
    CairoPainter painter(cr, frame.scale, text, caches);
    for (int row = 0; row < tiles.rows(); ++row) {
      for (int column = 0; column < tiles.columns(); ++column) {
        if (!tiles.marked(column, row)) continue;
        draw_tile(cr, painter, tiles.tile(column, row), bins[std::size_t(row) * tiles.columns() + column], frame);
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace toolkit
