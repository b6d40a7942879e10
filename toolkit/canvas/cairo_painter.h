#pragma once
// The Painter over cairo. Draws onto a cairo context whose matrix is the identity (device pixels),
// applying the window's scale factor once and snapping quad edges to device pixels. Calls paint in
// call order. Lives for one frame; window thread only.
#include <cairo.h>

#include "toolkit/canvas/canvas_caches.h"
#include "toolkit/paint/painter.h"
#include "toolkit/text/text_engine.h"

namespace toolkit {

class CairoPainter final : public Painter {
 public:
  // `scale` is device pixels per logical pixel; a scale that is not positive and finite counts as 1.
  CairoPainter(cairo_t* cr, float scale, const TextEngine& text, CanvasCaches& caches);
  // Closes the clips left open.
  ~CairoPainter() override;
  CairoPainter(const CairoPainter&) = delete;
  CairoPainter& operator=(const CairoPainter&) = delete;

  void fill_quad(const Quad& quad, const Background& background) override;
  void draw_text(const TextRecord& text) override;
  void draw_geometry(const Geometry& geometry, Point origin) override;
  void push_clip(const Rect& bounds) override;
  // A pop without its push is ignored.
  void pop_clip() override;
  const TextMeasure& text_measure() const override { return text_; }

 private:
  cairo_t* cr_;
  float scale_;
  const TextEngine& text_;
  CanvasCaches& caches_;
  int open_clips_ = 0;
};

}  // namespace toolkit
