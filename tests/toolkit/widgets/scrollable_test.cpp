#include "toolkit/widgets/scrollable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "tests/toolkit/widgets/widget_app.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/text_label.h"

namespace toolkit {
namespace {

using testing::holds;
using testing::Msg;
using testing::node_with_text;
using testing::Seen;
using testing::widget_app;
using testing::WidgetRuntime;

constexpr Rect kViewport{0, 0, 200, 300};

// 51 buttons 26 high ("row 0" .. "row 50") in a 200 × 300 viewport.
Element<Msg> rows(std::optional<std::size_t> reveal) {
  VStack<Msg> column;
  for (int i = 0; i <= 50; ++i) {
    const std::string name = "row " + std::to_string(i);
    column.add(PushButton<Msg>(TextLabel<Msg>(name).size(10))
                   .height(LengthRule::fixed(26))
                   .width(LengthRule::fill())
                   .on_press(name));
  }
  Scrollable<Msg> list =
      Scrollable<Msg>(std::move(column)).width(LengthRule::fixed(200)).height(LengthRule::fixed(300));
  if (reveal) list = std::move(list).reveal(*reveal);
  return list;
}

// A row's bounds: its label's, which sits at the top of the row, 26 high.
Rect bounds_of(WidgetRuntime& app, const std::string& text) {
  const Description description = app.describe();
  const Rect label = node_with_text(description, text).facts.bounds;
  return {label.x, label.y, label.width, 26};
}

TEST(Scrollable, TheWheelReachesTheLastRow) {
  WidgetRuntime app(widget_app([](const Seen&) { return rows(std::nullopt); }));
  app.move_to({100, 150});
  for (int notch = 0; notch < 100 && !holds(kViewport, bounds_of(app, "row 50")); ++notch) {
    app.wheel({ScrollDelta::Unit::Lines, 0, -1});
  }
  EXPECT_TRUE(holds(kViewport, bounds_of(app, "row 50")));
  EXPECT_FLOAT_EQ(bounds_of(app, "row 50").bottom(), 300);  // scrolled no further than the end
  // A click lands on the row drawn under the pointer.
  app.click_at(bounds_of(app, "row 45").center());
  EXPECT_EQ(app.updates(), std::vector<Msg>{"row 45"});
}

TEST(Scrollable, TheWheelOutsideDoesNothing) {
  WidgetRuntime app(widget_app([](const Seen&) { return rows(std::nullopt); }));
  app.move_to({500, 150});
  app.wheel({ScrollDelta::Unit::Pixels, 0, -100});
  EXPECT_FLOAT_EQ(bounds_of(app, "row 0").y, 0);
}

TEST(Scrollable, RevealingRowFortyPutsItWhollyInside) {
  // Any message rebuilds the view with the request.
  WidgetRuntime app(widget_app(
      [](const Seen& seen) { return rows(seen.messages.empty() ? std::nullopt : std::optional<std::size_t>(40)); }));
  app.click_at(bounds_of(app, "row 0").center());
  const Rect row = bounds_of(app, "row 40");
  EXPECT_TRUE(holds(kViewport, row));
  EXPECT_FLOAT_EQ(row.bottom(), 300);  // scrolled as little as needed
}

TEST(Scrollable, OffsetRevealingMovesAsLittleAsNeeded) {
  EXPECT_FLOAT_EQ(offset_revealing(0, 1040, 1066, 300), 766);  // below: its bottom at the viewport's
  EXPECT_FLOAT_EQ(offset_revealing(900, 260, 286, 300), 260);  // above: its top at the viewport's
  EXPECT_FLOAT_EQ(offset_revealing(100, 200, 226, 300), 100);  // inside already: no motion
}

TEST(Scrollable, DraggingTheThumbToTheBottomShowsTheLastRow) {
  WidgetRuntime app(widget_app([](const Seen&) { return rows(std::nullopt); }));
  const std::optional<Rect> thumb = scroll_thumb(kViewport, 51 * 26, 0);
  ASSERT_TRUE(thumb.has_value());
  app.drag(thumb->center(), {thumb->center().x, 400}, 5);
  EXPECT_FLOAT_EQ(bounds_of(app, "row 50").bottom(), 300);
  EXPECT_TRUE(app.updates().empty());  // the rows under the thumb were not pressed
}

TEST(Scrollable, ItClipsItsContentToTheViewport) {
  WidgetRuntime app(widget_app([](const Seen&) { return rows(std::nullopt); }));
  const RecordingPainter& painter = app.draw();
  ASSERT_FALSE(painter.calls().empty());
  EXPECT_EQ(painter.calls()[0], RecordingPainter::Call{RecordingPainter::PushClipCall{kViewport}});
}

}  // namespace
}  // namespace toolkit
