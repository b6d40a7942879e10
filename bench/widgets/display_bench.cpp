// Draw time of the display-only plots at 480 × 240: through the cairo painter into an offscreen image
// (what a frame costs), and into a recording (the widgets' own sampling and geometry, no rasterising).
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ambrisk/widgets/chorus_flanger/chorus_voices_view.h"
#include "ambrisk/widgets/chorus_flanger/flanger_stereo_view.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/tone_curves/distortion_curves.h"
#include "ambrisk/widgets/tone_curves/tone_curves.h"
#include "drevolt/synthesis/compact/octave_filter_response.h"
#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/text/embedded_fonts.h"

namespace {

using namespace ambrisk;
using toolkit::Painter;
using toolkit::Rect;

// The size of draw_on_canvas's image and the bounds handed to each plot, so a plot's bounds cover
// the whole picture.
const Rect kBounds{0.0f, 0.0f, 480.0f, 240.0f};

// Built on the first call and kept for the rest of the run, so later iterations and benchmarks
// share one engine.
const toolkit::TextEngine& text_engine() {
  static const toolkit::TextEngine engine(
      {toolkit::embedded_fonts(), toolkit::Font{"Geist", toolkit::FontWeight::Normal}, 16.0f});
  return engine;
}

// The Compact page's six octave rows, 240 levels each.
const std::vector<ToneCurve>& octave_rows() {
  // tone() asks for the rows on every draw; keeping them static means the 6 × 240 = 1440 response
  // values are computed once, not once a frame.
  static const std::vector<ToneCurve> curves = [] {
    std::vector<ToneCurve> rows;
    for (unsigned row = 0; row < 6; ++row) {
      std::vector<float> levels;
      for (int i = 0; i < 240; ++i) {
        // Logarithmic spacing: i = 0 gives 20 Hz and i = 239 gives 20 × 1000 = 20000 Hz, each step
        // about 2.9 % above the last. Dividing by 239 rather than 240 is what lands the last level
        // on 20000.
        const float f = 20.0f * std::pow(1000.0f, static_cast<float>(i) / 239.0f);
        // Amplitude to decibels: a response of 1 gives 0, one of 0.5 about -6.
        levels.push_back(20.0f * std::log10(drevolt::octave_filter_response(row, 1.0f, f)));
      }
      rows.push_back({levels, "C2", ACCENT});
    }
    return rows;
  }();
  return curves;
}

// These settings are filled by position, so a change to the order of their fields must be repeated
// here.
const ChorusVoicesSettings kChorus{0.8f, 4.0f, 12.0f, 0.8f, 0.25f, 6000.0f, 0.5f, 4, false, ACCENT, ACCENT_CYAN};
const FlangerStereoSettings kFlanger{0.3f, 1.5f, 2.0f, {0.5f, 0.5f, 8000.0f}, 0.25f, false, ACCENT, ACCENT_CYAN};
const DistortionSettings kDistortion{{drevolt::DistortionShape::Soft, 4.0f, 0.1f}, 0.6f, 80.0f, 3.0f, 200.0f, 0.5f, ACCENT};

using Draw = std::function<void(Painter&, double)>;

// The image and the caches outlive the loop, so what one iteration leaves in the caches is there
// for the next.
void draw_on_canvas(benchmark::State& state, const Draw& draw) {
  toolkit::OffscreenImage image({kBounds.width, kBounds.height}, 1.0f, SURFACE_SECTION);
  toolkit::CanvasCaches caches;
  double t = 0.0;
  for (auto _ : state) {
    image.paint(text_engine(), caches, [&](Painter& p) { draw(p, t); });
    // One frame at 60 a second: after 60 iterations t is about 1, so the plots that take the time
    // are drawn at a new moment each iteration.
    t += 1.0 / 60.0;
  }
}

void draw_recorded(benchmark::State& state, const Draw& draw) {
  toolkit::MonospaceTextMeasure measure;
  toolkit::RecordingPainter painter(measure);
  double t = 0.0;
  for (auto _ : state) {
    // Drops the previous iteration's calls, which would otherwise pile up with the iteration
    // count.
    painter.clear();
    draw(painter, t);
    benchmark::DoNotOptimize(painter.calls().data());
    t += 1.0 / 60.0;
  }
}

// Adapters to the common Draw signature. The tone and distortion plots ignore the time and so
// repeat the same picture.
void tone(Painter& p, double) { draw_tone_curves(p, octave_rows(), kBounds); }
void chorus(Painter& p, double t) { draw_chorus_voices(p, kChorus, kBounds, t); }
void flanger(Painter& p, double t) { draw_flanger_stereo(p, kFlanger, kBounds, t); }
void distortion(Painter& p, double) { draw_distortion_curves(p, kDistortion, kBounds); }

}  // namespace

BENCHMARK_CAPTURE(draw_on_canvas, tone_curves_six_rows, Draw(tone))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_on_canvas, chorus_voices_four, Draw(chorus))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_on_canvas, flanger_stereo, Draw(flanger))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_on_canvas, distortion_curves, Draw(distortion))->Unit(benchmark::kMicrosecond);
// The same case names as above, so each recorded time can be set beside its painted one.
BENCHMARK_CAPTURE(draw_recorded, tone_curves_six_rows, Draw(tone))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, chorus_voices_four, Draw(chorus))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, flanger_stereo, Draw(flanger))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(draw_recorded, distortion_curves, Draw(distortion))->Unit(benchmark::kMicrosecond);
