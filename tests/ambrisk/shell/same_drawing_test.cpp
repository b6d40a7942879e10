/*
 * Checks when two recorded frames count as the same drawing. A helper runs a draw function against
 * a fresh recording painter and hands back the calls it made, so two frames are compared without a
 * screen. One shared frame mixes a quad, a clip, text and two geometries, and the tests change one
 * of its four inputs, or the number of calls, against the same reference.
 */
#include "ambrisk/shell/same_drawing.h"

#include <gtest/gtest.h>

#include <functional>

#include "toolkit/draw_frame.h"
#include "toolkit/monospace_text_measure.h"

namespace ambrisk {
namespace {

toolkit::MonospaceTextMeasure measure;

RecordedFrame record(const std::function<void(toolkit::Painter&)>& draw) {
  toolkit::RecordingPainter painter(measure);
  draw(painter);
  return painter.calls();
}

// Each parameter ends up in a different kind of call, so a comparison that skips one kind fails
// exactly one expectation: the quad's bounds, the text record, the path inside a filled geometry,
// the revision of a cached one.
void base_frame(toolkit::Painter& painter, float quad_x, const std::string& text, float arc_end, uint64_t revision) {
  toolkit::Quad quad;
  quad.bounds = {quad_x, 2, 30, 10};
  painter.fill_quad(quad, toolkit::Color::white());
  painter.push_clip({0, 0, 50, 50});
  toolkit::TextRecord record;
  record.content = text;
  painter.draw_text(record);
  painter.pop_clip();
  toolkit::DrawFrame frame({20, 20});
  frame.fill(toolkit::ShapePath().move_to({1, 1}).arc({10, 10}, 5, 0, arc_end).close(), toolkit::Color::black());
  painter.draw_geometry(frame.geometry(), {5, 5});
  // Only the id and the revision are set and no shape is added, so the revision alone can tell two
  // of these apart.
  toolkit::Geometry cached;
  cached.cache_id = 7;
  cached.revision = revision;
  painter.draw_geometry(cached, {0, 0});
}

TEST(SameDrawing, EqualFramesAreTheSameAndAnyChangedValueIsNot) {
  const RecordedFrame frame = record([](toolkit::Painter& p) { base_frame(p, 1, "a", 3, 1); });
  EXPECT_TRUE(same_drawing(frame, record([](toolkit::Painter& p) { base_frame(p, 1, "a", 3, 1); })));
  EXPECT_FALSE(same_drawing(frame, record([](toolkit::Painter& p) { base_frame(p, 2, "a", 3, 1); })));
  EXPECT_FALSE(same_drawing(frame, record([](toolkit::Painter& p) { base_frame(p, 1, "b", 3, 1); })));
  EXPECT_FALSE(same_drawing(frame, record([](toolkit::Painter& p) { base_frame(p, 1, "a", 4, 1); })));
  EXPECT_FALSE(same_drawing(frame, record([](toolkit::Painter& p) { base_frame(p, 1, "a", 3, 2); })))
      << "a cached geometry that was rebuilt draws anew";
}

TEST(SameDrawing, AFrameWithACallMoreOrLessIsNotTheSame) {
  const RecordedFrame frame = record([](toolkit::Painter& p) { base_frame(p, 1, "a", 3, 1); });
  EXPECT_FALSE(same_drawing(frame, record([](toolkit::Painter& p) {
    base_frame(p, 1, "a", 3, 1);
    p.pop_clip();
  })));
  EXPECT_FALSE(same_drawing(frame, {}));
  EXPECT_TRUE(same_drawing({}, {}));
}

}  // namespace
}  // namespace ambrisk
