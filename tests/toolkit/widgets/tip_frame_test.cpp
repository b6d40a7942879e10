#include "toolkit/widgets/tip_frame.h"

#include <gtest/gtest.h>

#include <variant>

#include "tests/toolkit/widgets/widget_app.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/text_label.h"

namespace toolkit {
namespace {

using testing::Msg;
using testing::Seen;
using testing::widget_app;
using testing::WidgetRuntime;

constexpr Color kLater = Color::rgb8(10, 200, 30);

// A 100 × 20 clipping frame holding a tipped 40 × 20 box, then a later sibling filled with kLater right
// under it, where the tip goes.
Element<Msg> clipped_tip(const Seen&) {
  Element<Msg> child =
      BoxFrame<Msg>(TextLabel<Msg>("child").size(10)).width(LengthRule::fixed(40)).height(LengthRule::fixed(20));
  return VStack<Msg>()
      .push(BoxFrame<Msg>(TipFrame<Msg>(std::move(child), TextLabel<Msg>("the tip").size(10)).gap(4).padding(5))
                .width(LengthRule::fixed(100))
                .height(LengthRule::fixed(20))
                .clip(true))
      .push(BoxFrame<Msg>(TextLabel<Msg>("").size(10))
                .width(LengthRule::fixed(100))
                .height(LengthRule::fixed(60))
                .style([](const Theme&) {
                  return BoxLook{std::nullopt, Background{kLater}, {}, {}};
                }));
}

struct TipDraw {
  std::size_t tip_call = 0;
  std::size_t later_call = 0;
  int clip_depth = 0;
  TextRecord tip;
};

TipDraw find_tip(const RecordingPainter& painter) {
  TipDraw found;
  int depth = 0;
  for (std::size_t i = 0; i < painter.calls().size(); ++i) {
    const auto& call = painter.calls()[i];
    if (std::holds_alternative<RecordingPainter::PushClipCall>(call)) ++depth;
    if (std::holds_alternative<RecordingPainter::PopClipCall>(call)) --depth;
    if (const auto* quad = std::get_if<RecordingPainter::QuadCall>(&call)) {
      if (quad->background == Background{kLater}) found.later_call = i;
    }
    if (const auto* text = std::get_if<RecordingPainter::TextCall>(&call)) {
      if (text->text.content == "the tip") {
        found.tip_call = i;
        found.clip_depth = depth;
        found.tip = text->text;
      }
    }
  }
  return found;
}

TEST(TipFrame, ItsTipIsDrawnOutsideTheParentsClipAndAboveLaterSiblings) {
  WidgetRuntime app(widget_app(clipped_tip));
  EXPECT_EQ(find_tip(app.draw()).tip_call, 0u);  // not hovered: no tip
  app.move_to({10, 10});
  const TipDraw drawn = find_tip(app.draw());
  ASSERT_NE(drawn.tip_call, 0u);
  EXPECT_GT(drawn.tip_call, drawn.later_call);
  EXPECT_EQ(drawn.clip_depth, 0);
  // Centred under the child, the gap and the padding away: below the clipping frame's 20 pixels.
  EXPECT_FLOAT_EQ(drawn.tip.position.y, 20 + 4 + 5);
  EXPECT_FALSE(drawn.tip.clip.has_value());
  app.move_to({80, 10});  // over the frame but off the child
  EXPECT_EQ(find_tip(app.draw()).tip_call, 0u);
}

TEST(TipFrame, PlaceTipKeepsTheTipInsideTheWindow) {
  const Size window{200, 100};
  // Below, centred on the child.
  EXPECT_EQ(place_tip({50, 10, 40, 20}, {60, 20}, 4, window), (Point{40, 34}));
  // Above when it would pass the bottom; pushed in from the left edge.
  EXPECT_EQ(place_tip({0, 70, 20, 20}, {60, 20}, 4, window), (Point{0, 46}));
  // Pushed in from the right edge.
  EXPECT_EQ(place_tip({190, 10, 10, 10}, {60, 20}, 0, window), (Point{140, 20}));
}

TEST(TipFrame, TheTipTakesNoEvents) {
  WidgetRuntime app(widget_app([](const Seen&) -> Element<Msg> {
    return TipFrame<Msg>(
               BoxFrame<Msg>(TextLabel<Msg>("c").size(10)).width(LengthRule::fixed(40)).height(LengthRule::fixed(20)),
               TextLabel<Msg>("tip").size(10))
        .gap(0);
  }));
  app.move_to({10, 10});
  EXPECT_EQ(app.describe().find_kind("Popup").size(), 1u);
  app.move_to({10, 25});  // onto the tip, off the child: the tip goes
  EXPECT_TRUE(app.describe().find_kind("Popup").empty());
}

}  // namespace
}  // namespace toolkit
