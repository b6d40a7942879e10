// The delay taps, the reverb display and the XY pad at 480 × 240: one reverb tail computation (48000
// samples at 24000 Hz, the cost of a settings change), and each display's draw through the cairo
// painter into an offscreen image (what a frame costs) and into a recording (the widgets' own sampling
// and geometry). The reverb draws with its tail cached, as every frame but the one after a change does.
#include <benchmark/benchmark.h>

#include <memory>

#include "ambrisk/widgets/delay_taps/delay_taps.h"
#include "ambrisk/widgets/reverb_echo/reverb_echo.h"
#include "ambrisk/widgets/reverb_echo/reverb_tail.h"
#include "ambrisk/widgets/xy_pad/xy_pad.h"
#include "bench/widgets/drawn_widget.h"
#include "drevolt/params/fx/delay_params.h"
#include "drevolt/params/fx/reverb_params.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace {

using namespace ambrisk;
using namespace widget_bench;

drevolt::DelayParams& delay_params() {
  static drevolt::DelayParams delay{[] {
    drevolt::FxSettings s;
    s.delay_time = 0.12f;
    s.delay_feedback = 0.9f;
    s.delay_low_cut = 150.0f;
    s.delay_high_cut = 6000.0f;
    s.delay_mix = 0.3f;
    return s;
  }()};
  return delay;
}

drevolt::ReverbParams& reverb_params() {
  static drevolt::ReverbParams reverb{drevolt::FxSettings{}};
  return reverb;
}

// Argument 1: a handle dragged (the pad: hovered and dragged, with its tooltip).
DrawnWidget delay_taps(bool active) {
  drevolt::DelayParams& p = delay_params();
  auto taps = std::make_unique<DelayTaps>();
  taps->echo_params = DelayEchoParams{&p.time, &p.fb};
  taps->loop_filter_params = DelayLoopFilterParams{&p.lcut, &p.hcut};
  taps->delay_time = p.time.value();
  taps->feedback = p.fb.value();
  return DrawnWidget(std::move(taps), [active](toolkit::StateTree& node) {
    if (!active) return;
    DelayTapsState& state = node.state_as<DelayTapsState>();
    state.handles.dragged = 0;
    state.dragged = DelayTapHandle::Echo;
  });
}

DrawnWidget reverb_echo(bool active) {
  auto echo = std::make_unique<ReverbEcho>();
  echo->predelay_param = &reverb_params().pre;
  echo->size = 0.8f;
  echo->predelay = 0.05f;
  echo->reverb_type = drevolt::ReverbType::Hall;
  DrawnWidget widget(std::move(echo), [active](toolkit::StateTree& node) {
    if (active) node.state_as<ReverbEchoState>().handles.dragged = 0;
  });
  // The first draw computes the tail; the timed ones find it cached.
  toolkit::MonospaceTextMeasure measure;
  toolkit::RecordingPainter warm_up(measure);
  widget.draw(warm_up);
  return widget;
}

DrawnWidget xy_pad(bool active) {
  drevolt::DelayParams& p = delay_params();
  auto pad = std::make_unique<XyPad>(p.time, p.fb, "Time", "Feedback");
  pad->mix_param = &p.mix;
  pad->x_modulated = 0.7f;
  return DrawnWidget(std::move(pad), [active](toolkit::StateTree& node) {
    XyPadState& state = node.state_as<XyPadState>();
    state.hovered = active;
    state.dragging = active;
  });
}

// Argument: the reverb type (0 room, 1 hall, 2 plate).
void reverb_tail(benchmark::State& state) {
  const ReverbTailSettings settings{0.8f, 0.4f, 1.0f, 0.05f, static_cast<drevolt::ReverbType>(state.range(0))};
  const ReverbTailKey key = reverb_tail_key(settings);
  for (auto _ : state) {
    const ReverbTailEnvelope envelope = compute_reverb_tail(key, settings.predelay_s);
    benchmark::DoNotOptimize(envelope.data());
  }
}

}  // namespace

BENCHMARK(reverb_tail)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
// Argument: 0 idle, 1 a handle dragged.
BENCHMARK_CAPTURE(draw_on_canvas, delay_taps, Make(delay_taps))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_on_canvas, reverb_echo, Make(reverb_echo))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_on_canvas, xy_pad, Make(xy_pad))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, delay_taps, Make(delay_taps))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, reverb_echo, Make(reverb_echo))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, xy_pad, Make(xy_pad))->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
