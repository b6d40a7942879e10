// Draw time of the displays with draggable point handles at 480 × 240, idle and with a handle dragged,
// into an offscreen image and into a recording.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "ambrisk/widgets/eq_curve/eq_curve.h"
#include "ambrisk/widgets/eq_curve/filter_response_view.h"
#include "ambrisk/widgets/rotary/rotary_view.h"
#include "bench/widgets/drawn_widget.h"
#include "drevolt/params/fx/eq_params.h"
#include "drevolt/params/fx/filter_params.h"
#include "drevolt/params/fx/rotary_params.h"

namespace {

using namespace ambrisk;
using namespace widget_bench;

// Static, so a widget that keeps a reference to the parameters never outlives them. The gains
// differ in sign (4, -7, 3.5) to give the curve a shape; fields not set here keep their FxSettings
// defaults.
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

// The widget, its first handle dragged or not.
template <class State, class W>
DrawnWidget with_handle(std::unique_ptr<W> widget, bool dragged) {
  // State cannot be deduced, so the caller names it, and it must be the state type of the widget
  // W. DrawnWidget runs this once while it is constructed, before the timed loop.
  return DrawnWidget(std::move(widget), [dragged](toolkit::StateTree& node) {
    // When idle, the state stays as the widget made it.
    if (dragged) node.state_as<State>().handles.dragged = 0;
  });
}

DrawnWidget eq_curve(bool dragged) {
  return with_handle<EqCurveState>(std::make_unique<EqCurve>(eq_params()), dragged);
}

DrawnWidget filter_view(bool dragged) {
  drevolt::FilterParams& p = filter_params();
  // The curve gets its own numbers here; this code does not read them from the parameters.
  auto view = std::make_unique<FilterResponseView>(&p.cutoff, p.res,
                                                   FilterCurve{1200.0f, 0.6f, drevolt::FxFilterMode::Lowpass});
  return with_handle<FilterResponseState>(std::move(view), dragged);
}

DrawnWidget rotary_view(bool dragged) {
  drevolt::RotaryParams& p = rotary_params();
  auto view = std::make_unique<RotaryView>(&p.dist, p.spread, RotaryPlacement{1.0f, 90.0f});
  // Set before the move below, which leaves `view` empty. Fixed phases make every iteration draw
  // the rotors in the same position.
  view->phases = RotorPhases{0.1f, 0.6f};
  return with_handle<RotaryViewState>(std::move(view), dragged);
}

}  // namespace

// Argument: 0 idle, 1 a handle dragged.
BENCHMARK_CAPTURE(draw_on_canvas, eq_curve, Make(eq_curve))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Reported under the case name, as draw_on_canvas/filter_response/0 and /1, though the maker is
// filter_view.
BENCHMARK_CAPTURE(draw_on_canvas, filter_response, Make(filter_view))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_on_canvas, rotary_view, Make(rotary_view))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// Each run calls the maker anew before its loop, so building the widget is not timed.
BENCHMARK_CAPTURE(draw_recorded, eq_curve, Make(eq_curve))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, filter_response, Make(filter_view))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, rotary_view, Make(rotary_view))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
