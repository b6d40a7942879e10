// The cairo painter's costs: shadows with the mask cache hit and missed, a knob-like face drawn from
// its cache and rebuilt, a 12-pixel label shaped and drawn, and whole 900 × 580 frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/paint/shape_cache.h"
#include "toolkit/text/embedded_fonts.h"
#include "toolkit/text/text_shaper.h"

namespace {

using namespace toolkit;

constexpr float kPi = std::numbers::pi_v<float>;

// The engine is built at the first call and then shared by the benchmarks here, so the fonts are
// not loaded again at each paint.
const TextEngine& text_engine() {
  static const TextEngine engine({embedded_fonts(), Font{"Geist", FontWeight::Normal}, 16.0f});
  return engine;
}

// Drawn by both shadow benchmarks, so that they differ only in how long their caches live.
const Quad kShadowed{{40, 40, 80, 30}, Border::rounded(6), {Color::black().with_alpha(0.5f), 0, 2, 8}};

void BM_ShadowMaskHit(benchmark::State& state) {
  OffscreenImage image({200, 200}, 1.0f, Color::black());
  // Declared outside the loop: the first paint fills the mask cache and the later ones find the
  // mask there.
  CanvasCaches caches;
  for (auto _ : state) {
    image.paint(text_engine(), caches, [](Painter& p) { p.fill_quad(kShadowed, Color::white()); });
  }
}
BENCHMARK(BM_ShadowMaskHit);

void BM_ShadowMaskMiss(benchmark::State& state) {
  OffscreenImage image({200, 200}, 1.0f, Color::black());
  for (auto _ : state) {
    // Fresh caches in each iteration leave no mask to find, so every paint makes it again. Setting
    // up and freeing the caches is timed too.
    CanvasCaches caches;
    image.paint(text_engine(), caches, [](Painter& p) { p.fill_quad(kShadowed, Color::white()); });
  }
}
BENCHMARK(BM_ShadowMaskMiss);

// The key a cached face is stored under. The face depends on nothing but the value, so equal keys
// may share one drawing; another input to knob_face() would have to be added here.
struct FaceKey {
  float value = 0.0f;
  friend bool operator==(const FaceKey&, const FaceKey&) = default;
};

// Paints from back to front: track, value arc, recess, shadow, cap, rim and pointer. Changing the
// order would hide parts under the discs.
void knob_face(DrawFrame& frame, float value) {
  const Point c = frame.center();
  // Maps 0..1 onto a 270° sweep open at the bottom: 0 gives 0.75π (lower left, as y grows
  // downwards), 0.5 gives 1.5π (straight up) and 1 gives 2.25π (lower right).
  const auto angle = [](float v) { return (1.25f + 1.5f * v) * kPi - kPi / 2; };
  frame.stroke(ShapePath().arc(c, 16, angle(0), angle(1)), Stroke{Color::rgb8(44, 46, 52), 3.0f});
  frame.stroke(ShapePath().arc(c, 16, angle(0), angle(value)), Stroke{Color::rgb8(240, 146, 60), 3.0f});
  frame.fill(ShapePath().circle(c, 12.5f), Color::rgb8(14, 15, 17));
  // As large as the cap but one unit lower, so only a thin dark crescent shows beneath it.
  frame.fill(ShapePath().circle({c.x, c.y + 1}, 11), Color::black().with_alpha(0.45f));
  frame.fill(ShapePath().circle(c, 11),
             LinearGradient{{c.x, c.y - 11}, {c.x, c.y + 11}, {{0, Color::rgb8(74, 77, 84)}, {1, Color::rgb8(38, 40, 45)}}});
  frame.stroke(ShapePath().circle(c, 10.5f),
               Stroke{LinearGradient{{c.x, c.y - 11},
                                     {c.x, c.y + 11},
                                     {{0, Color::white().with_alpha(0.07f)}, {0.5f, Color::transparent()},
                                      {1, Color::black().with_alpha(0.28f)}}},
                      1.0f});
  // Uses the same angle as the end of the value arc, so the two stay aligned; at 0.5 the tip lies
  // 7.7 straight above the centre.
  frame.stroke(ShapePath().move_to(c).line_to({c.x + 7.7f * std::cos(angle(value)), c.y + 7.7f * std::sin(angle(value))}),
               Stroke{Color::white(), 2.0f});
}

void draw_knob(benchmark::State& state, bool rebuild) {
  // Benchmark arguments are integers, so the scale comes as a percentage: 175 becomes 1.75.
  const float scale = float(state.range(0)) / 100.0f;
  OffscreenImage image({60, 60}, scale, Color::black());
  CanvasCaches caches;
  ShapeCache<FaceKey> cache;
  float value = 0.5f;
  for (auto _ : state) {
    // Moving the value changes the key from one iteration to the next, which forces a rebuild; at
    // 1 it starts again from 0. Without `rebuild` the key stays at 0.5 and only the first
    // iteration builds the face.
    if (rebuild) value = value >= 1.0f ? 0.0f : value + 0.001f;
    image.paint(text_engine(), caches, [&](Painter& p) {
      // The 40 × 40 face at offset 10 sits centred in the 60 × 60 image. Its widest part, the arc
      // of radius 16 with half its 3-wide stroke, reaches 17.5 from the centre and so fits within
      // 20.
      p.draw_geometry(cache.get({value}, {40, 40}, [&](DrawFrame& frame) { knob_face(frame, value); }), {10, 10});
    });
  }
}
void BM_KnobFaceFromCache(benchmark::State& state) { draw_knob(state, false); }
void BM_KnobFaceRebuilt(benchmark::State& state) { draw_knob(state, true); }
BENCHMARK(BM_KnobFaceFromCache)->Arg(100)->Arg(175);
BENCHMARK(BM_KnobFaceRebuilt)->Arg(100)->Arg(175);

// The same face drawn as vectors every time (a one-off frame, no raster): what the cache saves.
void BM_KnobFaceVector(benchmark::State& state) {
  OffscreenImage image({60, 60}, 1.0f, Color::black());
  CanvasCaches caches;
  // The paths are put together once before the loop, so the loop times only their drawing.
  DrawFrame frame({40, 40});
  knob_face(frame, 0.5f);
  for (auto _ : state) {
    image.paint(text_engine(), caches, [&](Painter& p) { p.draw_geometry(frame.geometry(), {10, 10}); });
  }
}
BENCHMARK(BM_KnobFaceVector);

const Font kLabelFont{"Geist", FontWeight::Normal};

void BM_ShapeLabel12(benchmark::State& state) {
  // DoNotOptimize keeps the compiler from dropping the shaping, whose result is otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(shape_text(text_engine().faces(), "Vibrato Rate", kLabelFont, 12.0f));
}
BENCHMARK(BM_ShapeLabel12);

TextRecord label(std::string text, Point at) {
  TextRecord record;
  record.content = std::move(text);
  record.font = kLabelFont;
  record.size = 12.0f;
  record.color = Color::white();
  record.position = at;
  return record;
}

void BM_DrawLabel12(benchmark::State& state) {
  const float scale = float(state.range(0)) / 100.0f;
  OffscreenImage image({120, 30}, scale, Color::black());
  CanvasCaches caches;
  // Made once outside the loop, so that building the string is not timed with the drawing.
  const TextRecord record = label("Vibrato Rate", {10, 15});
  for (auto _ : state) {
    image.paint(text_engine(), caches, [&](Painter& p) { p.draw_text(record); });
  }
}
BENCHMARK(BM_DrawLabel12)->Arg(100)->Arg(175);

// 300 quads of the kinds the editor draws (plain, rounded, bordered, gradient, shadowed) and 100
// labels, across a 900 × 580 window.
void draw_frame(Painter& p) {
  GradientFill control{kPi};
  control.add_stop(0.0f, Color::rgb8(74, 77, 84));
  control.add_stop(1.0f, Color::rgb8(38, 40, 45));
  p.fill_quad({{0, 0, 900, 580}, {}, {}}, Color::rgb8(10, 11, 13));
  for (int i = 0; i < 300; ++i) {
    // A grid of 20 columns and 15 rows; the last quad (i = 299) starts at 840, 512 and ends at
    // 878, 536, inside the window.
    const Rect bounds{float(i % 20) * 44.0f + 4.0f, float(i / 20) * 36.0f + 8.0f, 38.0f, 24.0f};
    switch (i % 5) {
      case 0:
        p.fill_quad({bounds, {}, {}}, Color::rgb8(28, 30, 34));
        break;
      case 1:
        p.fill_quad({bounds, Border::rounded(4), {}}, Color::rgb8(44, 46, 52));
        break;
      case 2:
        p.fill_quad({bounds, {Color::rgb8(5, 5, 6), 1.0f, {4, 4, 4, 4}}, {}}, Color::rgb8(14, 15, 17));
        break;
      case 3:
        p.fill_quad({bounds, Border::rounded(6), {}}, control);
        break;
      default:
        p.fill_quad({bounds, Border::rounded(6), {Color::black().with_alpha(0.5f), 0, 1, 3}}, control);
        break;
    }
  }
  // Built at the first frame and kept, so later frames time the drawing and not the making of 100
  // strings.
  static const std::vector<TextRecord> labels = [] {
    std::vector<TextRecord> records;
    for (int i = 0; i < 100; ++i) {
      records.push_back(label("Label " + std::to_string(i), {float(i % 10) * 88.0f + 8.0f, float(i / 10) * 54.0f + 30.0f}));
    }
    return records;
  }();
  for (const TextRecord& record : labels) p.draw_text(record);
}

void BM_Frame900x580(benchmark::State& state) {
  const float scale = float(state.range(0)) / 100.0f;
  OffscreenImage image({900, 580}, scale, Color::black());
  CanvasCaches caches;
  // The caches outlive the frames, so after the first one this measures repeated drawing of an
  // unchanged window.
  for (auto _ : state) image.paint(text_engine(), caches, draw_frame);
}
BENCHMARK(BM_Frame900x580)->Arg(100)->Arg(175)->Unit(benchmark::kMillisecond);

}  // namespace
