#pragma once
#include "ambrisk/shell/frame_canvas.h"
#include "toolkit/canvas/canvas_caches.h"
#include "toolkit/text/editor_window_settings.h"
#include "toolkit/text/text_engine.h"

namespace ambrisk {

// The window's canvas: recorded frames played back through the cairo painter into the
// presenter's memory, with the window's own text engine and caches.
class CairoFrameCanvas final : public FrameCanvas {
 public:
  explicit CairoFrameCanvas(const toolkit::EditorWindowSettings& settings);

  const toolkit::TextMeasure& text_measure() const override { return text_; }
  void rasterize(const toolkit::RecordingPainter& frame, float scale, uint8_t* pixels, uint32_t width, uint32_t height) override;

 private:
  toolkit::TextEngine text_;
  toolkit::CanvasCaches caches_;
};

}  // namespace ambrisk
