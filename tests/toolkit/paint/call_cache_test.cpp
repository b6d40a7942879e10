// A widget's calls handed back while its key holds: drawn once, the same calls issued again, drawn
// anew when the key or the painter's text measure changes.
#include "toolkit/paint/call_cache.h"

#include <gtest/gtest.h>

#include "toolkit/headless/monospace_text_measure.h"

namespace toolkit {
namespace {

TEST(CallCache, TheCallsAreDrawnOnceForAKeyAndHandedBackUntilItChanges) {
  MonospaceTextMeasure measure;
  CallCache<Rect> cache;
  int drawn = 0;
  const auto draw = [&](Painter& painter, Rect bounds) {
    ++drawn;
    painter.push_clip(bounds);
    painter.fill_quad({bounds, {}, {}}, Color::white());
    TextRecord text;
    text.content = "Gain";
    text.position = {bounds.x, bounds.y};
    painter.draw_text(text);
    painter.pop_clip();
  };
  const auto frame = [&](const TextMeasure& m, Rect bounds) {
    RecordingPainter painter(m);
    cache.draw(painter, bounds, [&](Painter& recording) { draw(recording, bounds); });
    return painter.take_calls();
  };
  RecordingPainter direct(measure);
  draw(direct, {10, 10, 40, 20});
  const std::vector<RecordingPainter::Call> expected = direct.take_calls();
  drawn = 0;

  EXPECT_EQ(frame(measure, {10, 10, 40, 20}), expected);
  EXPECT_EQ(frame(measure, {10, 10, 40, 20}), expected);
  EXPECT_EQ(drawn, 1) << "handed back";
  EXPECT_NE(frame(measure, {12, 10, 40, 20}), expected);
  EXPECT_EQ(drawn, 2) << "a new key draws anew";
  MonospaceTextMeasure other;
  frame(other, {12, 10, 40, 20});
  EXPECT_EQ(drawn, 3) << "another measure lays text out anew";
}

}  // namespace
}  // namespace toolkit
