// Every kind of call, drawn by the cairo painter, paints only inside the extent the paint layer
// gives it with the canvas's extents: at fractional places and at the scales windows use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/toolkit/canvas/canvas_fixture.h"
#include "tests/toolkit/support/spilled_pixels.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/shape_cache.h"

namespace toolkit::test {
namespace {

// One case of the coverage test: the name labels a failure, and the function issues the painter
// calls to check.
struct Scene {
  std::string name;
  std::function<void(Painter&)> draw;
};

// The radius goes to all the corners and the border is white. The defaults leave radius and border
// width at 0, so quad(bounds) alone is a square-cornered box.
Quad quad(Rect bounds, float radius = 0.0f, Shadow shadow = {}, float border = 0.0f) {
  Border b = Border::rounded(radius);
  b.width = border;
  b.color = Color::white();
  return {bounds, b, shadow};
}

// The first path has open ends at (10, 50) and (70, 50) and a corner at (40, 8.3), so it exercises
// both cap and join; the arc adds curved edges. At width 4 a mitre's tip lies about 3.4 beyond the
// corner, not half the width, so an extent padded by 2 would be too small.
Geometry strokes(LineCap cap, LineJoin join, float width) {
  DrawFrame frame({80, 60});
  const Stroke stroke{Color::white(), width, cap, join};
  frame.stroke(ShapePath().move_to({10, 50}).line_to({40, 8.3f}).line_to({70, 50}), stroke);
  frame.stroke(ShapePath().arc({40, 30}, 17.5f, 0.3f, 2.9f), stroke);
  return frame.take_geometry();
}

// The drawing functions run after this has returned, when its locals are gone, so those that need
// the gradient, the cached geometry or the oversized frame hold copies through [=]. Capturing by
// reference would dangle.
std::vector<Scene> scenes() {
  GradientFill gradient;
  gradient.angle = 0.7f;
  gradient.add_stop(0.0f, Color::white());
  gradient.add_stop(1.0f, Color::rgb8(40, 200, 90));
  ShapeCache<int> cache;
  const Geometry cached = cache.get(1, {30.3f, 30.3f}, [](DrawFrame& frame) {
    // The circle's radius equals its centre's distance from the edges, 15.15 of 30.3, so its
    // anti-aliased rim touches all four sides of the frame.
    frame.fill(ShapePath().circle({15.15f, 15.15f}, 15.15f), Color::white());
    FrameText label;
    label.content = "Gy";
    label.position = {4, 15};
    label.size = 14;
    frame.fill_text(label);
  });
  DrawFrame overflowing({20.5f, 20.5f});
  // A radius of 40 about (10, 10) runs from -30 to 50 on both axes, far past the 20.5 frame, so
  // extent and painter must agree on what happens beyond it.
  overflowing.fill(ShapePath().circle({10, 10}, 40), Color::white());
  return {
      {"rounded quad with a border", [](Painter& p) { p.fill_quad(quad({10.3f, 12.6f, 40.2f, 20.7f}, 6, {}, 1), Color::white()); }},
      {"hairlines", [](Painter& p) {
         p.fill_quad(quad({10.5f, 12.4f, 40.0f, 1.0f}), Color::white());
         // Less than one device pixel wide at scales 1 and 1.25 (0.6 and 0.75), just over one at
         // 1.75 (1.05).
         p.fill_quad(quad({30.4f, 5.5f, 0.6f, 30.0f}), Color::white());
       }},
      {"gradient", [=](Painter& p) { p.fill_quad(quad({10.2f, 10.2f, 50.6f, 30.6f}, 8), gradient); }},
      {"small blurred shadow", [](Painter& p) {
         p.fill_quad(quad({20.3f, 20.6f, 30, 12}, 3, {Color::black(), 0.0f, 1.0f, 2.0f}), Color::white());
       }},
      {"wide shadow far off", [](Painter& p) {
         p.fill_quad(quad({20.3f, 20.6f, 30, 12}, 6, {Color{0, 0, 0, 0.6f}, 4.6f, -3.3f, 9.0f}), Color::white());
       }},
      {"hard shadow", [](Painter& p) {
         // The fill is transparent and there is no border, so what shows comes from the shadow.
         p.fill_quad(quad({20, 20, 30, 12}, 4, {Color::black(), 2.5f, 2.5f, 0.0f}), Color::transparent());
       }},
      {"descenders and accents", [](Painter& p) { p.draw_text(text_at("Ågjpqy ÉÇ", {10.3f, 30.6f}, HorizontalAlignment::Left, kGeist, 15)); }},
      {"mono, centred", [](Painter& p) {
         p.draw_text(text_at("-12.5 dB", {60.5f, 20.2f}, HorizontalAlignment::Center, {"Geist Mono", FontWeight::Medium}, 11));
       }},
      {"the drop-down icon", [](Painter& p) { p.draw_text(text_at("Room \xEE\xA0\x80", {10, 20}, HorizontalAlignment::Left, kGeist, 13)); }},
      {"text cut by its clip", [](Painter& p) {
         TextRecord cut = text_at("Width", {10, 20}, HorizontalAlignment::Left, kGeist, 16);
         // Runs from x 14.5 to 34.7, starting right of the text's origin at 10, so the cut falls
         // inside the word and at a fractional place.
         cut.clip = Rect{14.5f, 0, 20.2f, 40};
         p.draw_text(cut);
       }},
      {"round strokes and an arc", [](Painter& p) { p.draw_geometry(strokes(LineCap::Round, LineJoin::Round, 3), {5.3f, 4.7f}); }},
      {"square caps", [](Painter& p) { p.draw_geometry(strokes(LineCap::Square, LineJoin::Bevel, 5), {5.3f, 4.7f}); }},
      {"mitre joins", [](Painter& p) { p.draw_geometry(strokes(LineCap::Butt, LineJoin::Miter, 4), {5.3f, 4.7f}); }},
      {"a cached face and its text", [=](Painter& p) { p.draw_geometry(cached, {12.4f, 9.5f}); }},
      {"a fill larger than its frame", [=](Painter& p) { p.draw_geometry(overflowing.geometry(), {30.7f, 20.2f}); }},
  };
}

using CallExtentCoverage = CanvasTest;

TEST_F(CallExtentCoverage, EveryCallPaintsOnlyInsideItsExtent) {
  const CairoExtents extents(shared_text_engine());
  // Serves the recorder only; extents and pixels both come from the shared text engine, so they
  // are compared on the same glyphs.
  MonospaceTextMeasure measure;
  for (const Scene& scene : scenes()) {
    RecordingPainter recording(measure);
    // Recorded once in logical units; the same calls are then measured and painted at each scale.
    scene.draw(recording);
    for (float scale : {1.0f, 1.25f, 1.75f, 2.0f}) {
      SCOPED_TRACE(scene.name + " at " + std::to_string(scale));
      for (const RecordingPainter::Call& call : recording.calls()) {
        const DeviceRect extent = call_extent(call, extents, scale);
        // Keeps a call that paints nothing from passing with zero spilled pixels.
        EXPECT_FALSE(extent.empty());
        EXPECT_EQ(spilled_pixels(call, extent, scale, shared_text_engine(), caches_), 0);
      }
    }
  }
}

// The ink box is the glyphs', not the line box: an extent one pixel tighter on any side spills.
TEST_F(CallExtentCoverage, ATextsExtentIsItsInkWithinTheFringe) {
  const CairoExtents extents(shared_text_engine());
  // Ink of different heights: accent and descenders, a lone dash, and letters that stand on the
  // baseline.
  for (const std::string& content : {std::string("Ågjpqy"), std::string("-"), std::string("Tx")}) {
    SCOPED_TRACE(content);
    const RecordingPainter::Call call = RecordingPainter::TextCall{text_at(content, {10.3f, 30.6f}, HorizontalAlignment::Left, kGeist, 15)};
    const DeviceRect extent = call_extent(call, extents, 1.0f);
    // All four sides move in by two pixels together, so ink past one of them is enough for a
    // spill.
    const DeviceRect fringe_off{extent.x0 + 2, extent.y0 + 2, extent.x1 - 2, extent.y1 - 2};
    EXPECT_GT(spilled_pixels(call, fringe_off, 1.0f, shared_text_engine(), caches_), 0);
  }
}

}  // namespace
}  // namespace toolkit::test
