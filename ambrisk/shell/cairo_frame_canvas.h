#pragma once
#include "ambrisk/shell/frame_canvas.h"
#include "toolkit/canvas/cairo_extents.h"
#include "toolkit/canvas/canvas_caches.h"
#include "toolkit/text/editor_window_settings.h"
#include "toolkit/text/text_engine.h"

namespace ambrisk {

// The window's canvas: recorded frames played back through the cairo painter into the presenter's
// memory, tile by tile, with the window's own text engine and caches.
class CairoFrameCanvas final : public FrameCanvas {
 public:
  explicit CairoFrameCanvas(const toolkit::EditorWindowSettings& settings);

  const toolkit::TextMeasure& text_measure() const override { return text_; }
  toolkit::AlikeEnds place(toolkit::PlacedFrame& frame, std::vector<toolkit::RecordingPainter::Call> calls,
                           float scale, uint32_t width, uint32_t height,
                           const toolkit::PlacedFrame* before) const override;
  toolkit::TileSet rasterize(const toolkit::PlacedFrame& frame, const toolkit::Damage& damage, uint8_t* pixels) override;

 private:
  toolkit::TextEngine text_;
  toolkit::CairoExtents extents_{text_};
  toolkit::CanvasCaches caches_;
};

}  // namespace ambrisk
