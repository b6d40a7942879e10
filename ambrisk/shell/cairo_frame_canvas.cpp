/*
 * Draws frames in two steps: placing turns the recorded calls into a frame in device pixels, and
 * rasterizing paints the damaged part of that frame into the caller's memory. Measuring and
 * painting share one text engine, so text is laid out and drawn by the same fonts.
 */
#include "ambrisk/shell/cairo_frame_canvas.h"

#include "toolkit/canvas/tiled_raster.h"

namespace ambrisk {

CairoFrameCanvas::CairoFrameCanvas(const toolkit::EditorWindowSettings& settings) : text_(settings) {}

toolkit::AlikeEnds CairoFrameCanvas::place(toolkit::PlacedFrame& frame,
                                           std::vector<toolkit::RecordingPainter::Call> calls, float scale,
                                           uint32_t width, uint32_t height, const toolkit::PlacedFrame* before) const {
  return toolkit::place_frame(frame, std::move(calls), extents_, scale, width, height, before);
}

toolkit::TileSet CairoFrameCanvas::rasterize(const toolkit::PlacedFrame& frame, const toolkit::Damage& damage,
                                             uint8_t* pixels) {
  toolkit::TileSet tiles(frame.window.width(), frame.window.height(), toolkit::TileSet::side_at(frame.scale));
  // Whole tiles are chosen by the damage, and the returned set tells the caller which ones it
  // covered.
  for (const toolkit::DeviceRect& rect : damage.rects) tiles.add(rect);
  toolkit::rasterize_tiles(frame, tiles, damage.rects, pixels, text_, caches_);
  return tiles;
}

}  // namespace ambrisk
