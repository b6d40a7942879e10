// BoxFrame, LayerStack, PinnedBox and ResponsiveFrame placement.

#include <gtest/gtest.h>

#include "tests/toolkit/support/lay_out.h"
#include "tests/toolkit/support/test_widgets.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/layer_stack.h"
#include "toolkit/layout/pinned_box.h"
#include "toolkit/layout/responsive_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/paint/recording_painter.h"

namespace toolkit {
namespace {

using testing::lay_out;
using E = Element<int>;

// Frames that hold, overlay or offset a child are laid out under loose limits, and the resulting
// boxes are compared with hand-computed rectangles. A spacer of known size stands in as the child,
// so the numbers reflect the frame alone. One test goes on to draw, feeding its layout box to a
// recording painter to check the order of the calls.
E fixed(float w, float h) { return Spacer<int>::fixed({w, h}); }

// The child is placed within the area left by the padding. Centred, it sits at (200 - 20) / 2 = 90
// and (100 - 10) / 2 = 45; at the end, at 200 - 10 - 20 = 170 and 100 - 10 - 10 = 80.
TEST(BoxFrameLayout, AlignsItsChildInsideThePadding) {
  const std::vector<std::tuple<Alignment, Alignment, Point>> cases = {
      {Alignment::Start, Alignment::Start, {10, 10}},
      {Alignment::Center, Alignment::Center, {90, 45}},
      {Alignment::End, Alignment::End, {170, 80}},
  };
  for (const auto& [x, y, at] : cases) {
    E element = BoxFrame<int>(fixed(20, 10))
                    .padding(Padding::all(10))
                    .width(LengthRule::fill())
                    .height(LengthRule::fill())
                    .align_x(x)
                    .align_y(y);
    const LayoutBox box = lay_out(element, SizeLimits::loose({200, 100}));
    EXPECT_EQ(box.bounds, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(box.children[0].bounds, (Rect{at.x, at.y, 20, 10}));
  }
}

TEST(BoxFrameLayout, ShrinkFrameIsItsChildPlusPaddingAndHonoursItsMaximum) {
  E hug = BoxFrame<int>(fixed(20, 10)).padding(Padding{1, 2, 3, 4});
  // The left 4 and right 2 add to the width of 20, the top 1 and bottom 3 to the height of 10.
  EXPECT_EQ(lay_out(hug, SizeLimits::loose({200, 100})).bounds, (Rect{0, 0, 26, 14}));
  // The maximum applies to the outer frame. The 400 offered is capped at 120, and the padding
  // leaves 100, to which the child's fixed 500 is cut.
  E capped = BoxFrame<int>(fixed(500, 10)).width(LengthRule::fill()).max_width(120).padding(Padding::all(10));
  const LayoutBox box = lay_out(capped, SizeLimits::loose({400, 100}));
  EXPECT_FLOAT_EQ(box.bounds.width, 120);
  EXPECT_FLOAT_EQ(box.children[0].bounds.width, 100);
}

TEST(BoxFrameLayout, FixedFrameIgnoresItsChildsSize) {
  // The frame's own fixed rules decide its size even though the child asks for far more in both
  // directions.
  E element = BoxFrame<int>(fixed(500, 500)).width(LengthRule::fixed(60)).height(LengthRule::fixed(30));
  EXPECT_EQ(lay_out(element, SizeLimits::loose({400, 400})).bounds, (Rect{0, 0, 60, 30}));
}

TEST(BoxFrameDraw, PaintsItsLookUnderItsChildAndHandsDownTheTextColour) {
  const Color fill = Color::rgb8(1, 2, 3);
  const Color text = Color::rgb8(200, 100, 50);
  E element = BoxFrame<int>(testing::Label<int>("hi")).padding(Padding::all(4)).clip(true).style([=](const Theme&) {
    BoxLook look;
    look.background = fill;
    look.text_color = text;
    look.border = Border::rounded(3);
    return look;
  });
  StateTree node = make_state_tree(element.widget());
  MonospaceTextMeasure measure;
  // Drawing takes window coordinates, so the box is converted before it is passed on.
  const LayoutBox box = to_window_coordinates(element.widget().layout(node, {measure}, SizeLimits::loose({100, 100})));
  RecordingPainter painter(measure);
  element.widget().draw(node, painter, DrawContext{}, box, Cursor::unavailable());
  // Finding exactly one quad guards the index into the list on the next lines.
  ASSERT_EQ(painter.quads_of(fill).size(), 1u);
  EXPECT_EQ(painter.quads_of(fill)[0].bounds, box.bounds);
  EXPECT_EQ(painter.quads_of(fill)[0].border.radii, (CornerRadii{3, 3, 3, 3}));
  ASSERT_EQ(painter.texts().size(), 1u);
  // The label sets no colour of its own, so this one can only have come down from the frame's
  // look.
  EXPECT_EQ(painter.texts()[0].color, text);
  // The background quad is call 0, ahead of the clip, so the clip cuts the child but not the
  // frame's own quad. The matching pop comes last, after the child's text.
  EXPECT_TRUE(std::holds_alternative<RecordingPainter::PushClipCall>(painter.calls()[1]));
  EXPECT_TRUE(std::holds_alternative<RecordingPainter::PopClipCall>(painter.calls().back()));
}

TEST(LayerStackLayout, LayersShareTheOriginAndTheStackIsTheLargest) {
  E element = LayerStack<int>().push(fixed(100, 50)).push(fixed(40, 80));
  const LayoutBox box = lay_out(element, SizeLimits::loose({300, 300}));
  // The stack takes its width from the first layer and its height from the second; neither layer
  // alone is 100 by 80.
  EXPECT_EQ(box.bounds, (Rect{0, 0, 100, 80}));
  EXPECT_EQ(box.children[0].bounds, (Rect{0, 0, 100, 50}));
  EXPECT_EQ(box.children[1].bounds, (Rect{0, 0, 40, 80}));
}

TEST(PinnedBoxLayout, ChildSitsAtItsOffsetInABoxThatFills) {
  E element = PinnedBox<int>(fixed(20, 20), {30, 40});
  const LayoutBox box = lay_out(element, SizeLimits::loose({200, 100}));
  // The pinned box fills what it is offered, whatever the size or offset of its child.
  EXPECT_EQ(box.bounds, (Rect{0, 0, 200, 100}));
  EXPECT_EQ(box.children[0].bounds, (Rect{30, 40, 20, 20}));
}

TEST(PinnedBoxLayout, ChildIsOfferedOnlyTheRoomPastTheOffset) {
  E element = PinnedBox<int>(Spacer<int>({LengthRule::fill(), LengthRule::fill()}), {50, 25});
  const LayoutBox box = lay_out(element, SizeLimits::loose({200, 100}));
  // The offset is taken off the offer before the child is measured: 200 - 50 = 150 and 100 - 25 =
  // 75. A filling child thus ends at the box's far edges instead of running past them.
  EXPECT_EQ(box.children[0].bounds, (Rect{50, 25, 150, 75}));
}

TEST(ResponsiveFrameLayout, ClosureSeesTheSizeItIsGiven) {
  // The closure records each size it is called with. It holds seen by reference, so the vector is
  // declared before the element and outlives it.
  std::vector<Size> seen;
  E element = ResponsiveFrame<int>([&](Size available) -> E {
    seen.push_back(available);
    return fixed(available.width / 2, 10);
  });
  const LayoutBox box = lay_out(element, SizeLimits::loose({320, 240}));
  // One layout pass calls the closure exactly once.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (Size{320, 240}));
  EXPECT_EQ(box.bounds, (Rect{0, 0, 320, 240}));
  // The child is built from the size passed in: 320 / 2 = 160. The frame itself still fills the
  // whole offer.
  EXPECT_EQ(box.children[0].bounds, (Rect{0, 0, 160, 10}));
}

}  // namespace
}  // namespace toolkit
