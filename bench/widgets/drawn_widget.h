// What the widget draw benches share: one widget with its state node over a 480 × 240 display, drawn
// through the cairo painter into an offscreen image (what a frame costs) or into a recording (the
// widget's own sampling and geometry, no rasterising).
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>

#include "ambrisk/widgets/looks/palette.h"
#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"
#include "toolkit/text/embedded_fonts.h"

namespace widget_bench {

inline const toolkit::Rect kBounds{0.0f, 0.0f, 480.0f, 240.0f};

inline const toolkit::TextEngine& text_engine() {
  static const toolkit::TextEngine engine(
      {toolkit::embedded_fonts(), toolkit::Font{"Geist", toolkit::FontWeight::Normal}, 16.0f});
  return engine;
}

// One widget with its state node, drawn over the bounds; `prepare` puts the look into the state once.
class DrawnWidget {
 public:
  using Prepare = std::function<void(toolkit::StateTree&)>;
  DrawnWidget(std::unique_ptr<toolkit::Widget<ambrisk::ParamEdit>> widget, const Prepare& prepare)
      : widget_(std::move(widget)), node_(toolkit::make_state_tree(*widget_)) {
    prepare(node_);
  }
  void draw(toolkit::Painter& painter) {
    toolkit::DrawContext context;
    context.viewport = kBounds;
    widget_->draw(node_, painter, context, {kBounds, {}}, toolkit::Cursor{});
  }

 private:
  std::unique_ptr<toolkit::Widget<ambrisk::ParamEdit>> widget_;
  toolkit::StateTree node_;
};

// Makes the widget; the argument: a handle dragged (or however the widget shows being in use).
using Make = std::function<DrawnWidget(bool)>;

inline void draw_on_canvas(benchmark::State& state, const Make& make) {
  DrawnWidget widget = make(state.range(0) != 0);
  toolkit::OffscreenImage image({kBounds.width, kBounds.height}, 1.0f, ambrisk::SURFACE_SECTION);
  toolkit::CanvasCaches caches;
  for (auto _ : state) image.paint(text_engine(), caches, [&](toolkit::Painter& p) { widget.draw(p); });
}

inline void draw_recorded(benchmark::State& state, const Make& make) {
  DrawnWidget widget = make(state.range(0) != 0);
  toolkit::MonospaceTextMeasure measure;
  toolkit::RecordingPainter painter(measure);
  for (auto _ : state) {
    painter.clear();
    widget.draw(painter);
    benchmark::DoNotOptimize(painter.calls().data());
  }
}

}  // namespace widget_bench
