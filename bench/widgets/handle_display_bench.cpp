// Draw time of the displays with draggable point handles at 480 × 240, idle and with a handle dragged:
// through the cairo painter into an offscreen image (what a frame costs), and into a recording (the
// widgets' own sampling and geometry, no rasterising).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "ambrisk/widgets/eq_curve.h"
#include "ambrisk/widgets/filter_response_view.h"
#include "ambrisk/widgets/palette.h"
#include "ambrisk/widgets/rotary_view.h"
#include "drevolt/params/fx/eq_params.h"
#include "drevolt/params/fx/filter_params.h"
#include "drevolt/params/fx/rotary_params.h"
#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/element.h"
#include "toolkit/monospace_text_measure.h"
#include "toolkit/recording_painter.h"
#include "toolkit/text/embedded_fonts.h"

namespace {

using namespace ambrisk;
using toolkit::Painter;

const toolkit::Rect kBounds{0.0f, 0.0f, 480.0f, 240.0f};

const toolkit::TextEngine& text_engine() {
  static const toolkit::TextEngine engine(
      {toolkit::embedded_fonts(), toolkit::Font{"Geist", toolkit::FontWeight::Normal}, 16.0f});
  return engine;
}

drevolt::EqParams& eq_params() {
  static drevolt::EqParams eq{[] {
    drevolt::FxSettings s;
    s.eq_low_cut = 60.0f;
    s.eq_low_freq = 120.0f;
    s.eq_low_gain = 4.0f;
    s.eq_mid_freq = 1200.0f;
    s.eq_mid_gain = -7.0f;
    s.eq_mid_q = 1.4f;
    s.eq_high_freq = 6000.0f;
    s.eq_high_gain = 3.5f;
    s.eq_high_cut = 20000.0f;
    return s;
  }()};
  return eq;
}

drevolt::FilterParams& filter_params() {
  static drevolt::FilterParams filter{drevolt::FxSettings{}};
  return filter;
}

drevolt::RotaryParams& rotary_params() {
  static drevolt::RotaryParams rotary{drevolt::FxSettings{}};
  return rotary;
}

// One widget with its state node, drawn over the bounds, a handle dragged or not.
class DrawnWidget {
 public:
  template <class W, class State>
  DrawnWidget(W widget, bool dragged, State*) : widget_(std::make_unique<W>(std::move(widget))) {
    node_ = toolkit::make_state_tree(*widget_);
    if (dragged) node_.state_as<State>().handles.dragged = 0;
  }
  void draw(Painter& painter) {
    toolkit::DrawContext context;
    context.viewport = kBounds;
    widget_->draw(node_, painter, context, {kBounds, {}}, toolkit::Cursor{});
  }

 private:
  std::unique_ptr<toolkit::Widget<ParamEdit>> widget_;
  toolkit::StateTree node_;
};

DrawnWidget eq_curve(bool dragged) {
  EqCurve curve(eq_params());
  return DrawnWidget(std::move(curve), dragged, static_cast<EqCurveState*>(nullptr));
}

DrawnWidget filter_view(bool dragged) {
  drevolt::FilterParams& p = filter_params();
  FilterResponseView view(&p.cutoff, p.res, {1200.0f, 0.6f, drevolt::FxFilterMode::Lowpass});
  return DrawnWidget(std::move(view), dragged, static_cast<FilterResponseState*>(nullptr));
}

DrawnWidget rotary_view(bool dragged) {
  drevolt::RotaryParams& p = rotary_params();
  RotaryView view(&p.dist, p.spread, {1.0f, 90.0f});
  view.phases = RotorPhases{0.1f, 0.6f};
  return DrawnWidget(std::move(view), dragged, static_cast<RotaryViewState*>(nullptr));
}

using Make = std::function<DrawnWidget(bool)>;

void draw_on_canvas(benchmark::State& state, const Make& make) {
  DrawnWidget widget = make(state.range(0) != 0);
  toolkit::OffscreenImage image({kBounds.width, kBounds.height}, 1.0f, SURFACE_SECTION);
  toolkit::CanvasCaches caches;
  for (auto _ : state) image.paint(text_engine(), caches, [&](Painter& p) { widget.draw(p); });
}

void draw_recorded(benchmark::State& state, const Make& make) {
  DrawnWidget widget = make(state.range(0) != 0);
  toolkit::MonospaceTextMeasure measure;
  toolkit::RecordingPainter painter(measure);
  for (auto _ : state) {
    painter.clear();
    widget.draw(painter);
    benchmark::DoNotOptimize(painter.calls().data());
  }
}

}  // namespace

// Argument: 0 idle, 1 a handle dragged.
BENCHMARK_CAPTURE(draw_on_canvas, eq_curve, Make(eq_curve))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_on_canvas, filter_response, Make(filter_view))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_on_canvas, rotary_view, Make(rotary_view))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, eq_curve, Make(eq_curve))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, filter_response, Make(filter_view))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, rotary_view, Make(rotary_view))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
