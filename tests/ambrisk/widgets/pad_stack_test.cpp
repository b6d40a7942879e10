/*
 * Lays out a column of three children, the middle one square, and checks sizes, event routing,
 * drawing and the state tree. The square's side is the smallest of the width, the cap and the
 * height left after the outer children and two gaps; the whole column then takes that width.
 * Logging blocks stand in for the children and write into logs owned by the fixture. A test lays
 * the stack out first, because the later calls need both the state node and the box from that
 * step.
 */
#include "ambrisk/widgets/pad_stack/pad_stack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "tests/support/float_values.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace ambrisk {
namespace {

using toolkit::LayoutBox;
using toolkit::Rect;
using toolkit::SizeLimits;

using test_support::kInf;

// What a block saw: the limits of its last layout and the events it received.
struct BlockLog {
  SizeLimits last_limits;
  int events = 0;
  int draws = 0;
};

// A child of a fixed height (or filling its slot) that logs what reaches it; it captures presses when
// asked to and wants a cursor of its own.
class Block final : public toolkit::Widget<int> {
 public:
  Block(BlockLog& log, std::optional<float> height, toolkit::CursorKind cursor = toolkit::CursorKind::Default,
        bool captures = false)
      : log_(log), height_(height), cursor_(cursor), captures_(captures) {}

  toolkit::SizeRules size_rule() const override { return {toolkit::LengthRule::fill(), toolkit::LengthRule::shrink()}; }
  LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&, const SizeLimits& limits) override {
    log_.last_limits = limits;
    // An infinite maximum cannot be a box width, so an unbounded block falls back to the minimum.
    const float width = std::isfinite(limits.max.width) ? limits.max.width : limits.min.width;
    // A fixed height still yields to a smaller limit; without one the block takes the full height
    // offered, which makes the middle child fill its square.
    const float height = height_ ? std::min(*height_, limits.max.height) : limits.max.height;
    return {{0.0f, 0.0f, width, height}, {}};
  }
  void draw(toolkit::StateTree&, toolkit::Painter&, const toolkit::DrawContext&, const LayoutBox&,
            const toolkit::Cursor&) const override {
    ++log_.draws;
  }
  void handle_event(toolkit::StateTree&, const toolkit::Event&, const LayoutBox&, const toolkit::Cursor&,
                    toolkit::EventShell<int>& shell) override {
    ++log_.events;
    if (captures_) shell.capture();
  }
  toolkit::CursorKind cursor_kind(const toolkit::StateTree&, const LayoutBox&, const toolkit::Cursor&) const override {
    return cursor_;
  }

 private:
  // A reference, because the block itself goes into the stack and the test reads the log from
  // outside. The log must outlive the stack.
  BlockLog& log_;
  std::optional<float> height_;
  toolkit::CursorKind cursor_;
  bool captures_;
};

class PadStackTest : public ::testing::Test {
 protected:
  // The top child captures presses and asks for a pointing hand, the middle one has no height of
  // its own and asks for a grab cursor, and the last keeps the default. The gap is 6.
  PadStack<int> stack(float a = 30.0f, float b = 30.0f, float cap = 240.0f) {
    return PadStack<int>(Block(start_, a, toolkit::CursorKind::PointingHand, true),
                         Block(middle_, std::nullopt, toolkit::CursorKind::Grab), Block(end_, b), 6.0f, cap);
  }
  // Rebuilds the state tree for this stack and keeps it in the fixture, so later event, draw and
  // operation calls can pass the same node.
  LayoutBox lay_out(PadStack<int>& s, SizeLimits limits) {
    node_ = toolkit::make_state_tree(s);
    const toolkit::LayoutContext context{measure_};
    return s.layout(node_, context, limits);
  }

  BlockLog start_, middle_, end_;
  toolkit::StateTree node_;
  toolkit::MonospaceTextMeasure measure_;
};

// The height leaves 400 - 30 - 30 - 12 = 328 and the width 300, so the cap of 240 wins. The total
// height is 30 + 6 + 240 + 6 + 30 = 312, less than the 400 on offer.
TEST_F(PadStackTest, SquareIsCappedAndTheChildrenStackBelowEachOther) {
  PadStack<int> s = stack();
  const LayoutBox box = lay_out(s, SizeLimits::loose({300.0f, 400.0f}));
  EXPECT_EQ(box.bounds, (Rect{0.0f, 0.0f, 240.0f, 312.0f}));
  ASSERT_EQ(box.children.size(), 3u);
  EXPECT_EQ(box.children[0].bounds, (Rect{0.0f, 0.0f, 240.0f, 30.0f}));
  EXPECT_EQ(box.children[1].bounds, (Rect{0.0f, 36.0f, 240.0f, 240.0f}));
  EXPECT_EQ(box.children[2].bounds, (Rect{0.0f, 282.0f, 240.0f, 30.0f}));
}

// Here the width of 150 is the smallest bound. The last limits given to the outer children pin
// their width to that side and cap their height at 30.
TEST_F(PadStackTest, NarrowColumnGivesASquareAsWideAsTheColumn) {
  PadStack<int> s = stack();
  const LayoutBox box = lay_out(s, SizeLimits::loose({150.0f, 1000.0f}));
  EXPECT_EQ(box.children[1].bounds, (Rect{0.0f, 36.0f, 150.0f, 150.0f}));
  EXPECT_EQ(start_.last_limits, (SizeLimits{{150.0f, 0.0f}, {150.0f, 30.0f}}));
  EXPECT_EQ(end_.last_limits, (SizeLimits{{150.0f, 0.0f}, {150.0f, 30.0f}}));
  EXPECT_EQ(box.children[0].bounds.width, 150.0f);
  EXPECT_EQ(box.children[2].bounds.width, 150.0f);
}

// 100 - 60 - 50 - 12 is -22, which must become a side of 0 rather than a negative size. The gaps
// stay, so the last child starts at 60 + 0 + 12 = 72.
TEST_F(PadStackTest, OverfullColumnGivesSideZero) {
  PadStack<int> s = stack(60.0f, 50.0f);
  const LayoutBox box = lay_out(s, SizeLimits::loose({300.0f, 100.0f}));
  EXPECT_EQ(box.children[1].bounds, (Rect{0.0f, 66.0f, 0.0f, 0.0f}));
  EXPECT_EQ(middle_.last_limits, (SizeLimits{{0.0f, 0.0f}, {0.0f, 0.0f}}));
  EXPECT_EQ(box.children[2].bounds.y, 60.0f + 12.0f);
  EXPECT_EQ(box.bounds.width, 0.0f);
}

struct UnboundedCase {
  SizeLimits limits;
  float cap;
  float side;
};

// With both directions unbounded the side is 240, even under a cap of 500. One finite direction is
// enough to set it: a height of 200 leaves 200 - 60 - 12 = 128, and a width of 180 gives 180. A
// NaN cap is ignored, so the width of 300 decides against 328 of free height.
TEST_F(PadStackTest, UnboundedLimitsAndTheCap) {
  const UnboundedCase cases[] = {
      {SizeLimits::loose({kInf, kInf}), 240.0f, 240.0f},
      {SizeLimits::loose({kInf, kInf}), 500.0f, 240.0f},
      {SizeLimits::loose({kInf, 200.0f}), 500.0f, 128.0f},
      {SizeLimits::loose({180.0f, kInf}), 500.0f, 180.0f},
      {SizeLimits::loose({300.0f, 400.0f}), std::numeric_limits<float>::quiet_NaN(), 300.0f},
  };
  for (const UnboundedCase& c : cases) {
    PadStack<int> s = stack(30.0f, 30.0f, c.cap);
    EXPECT_EQ(lay_out(s, c.limits).children[1].bounds.width, c.side)
        << c.limits.max.width << " " << c.limits.max.height;
  }
}

// A node that does not match the three children yields an empty box instead of an access past the
// end of its child list.
TEST_F(PadStackTest, ANodeWithoutThreeChildrenLaysOutNothing) {
  PadStack<int> s = stack();
  node_ = toolkit::make_state_tree(s);
  node_.children.pop_back();
  const toolkit::LayoutContext context{measure_};
  EXPECT_EQ(s.layout(node_, context, SizeLimits::loose({300.0f, 400.0f})), LayoutBox{});
}

TEST_F(PadStackTest, SizeRulesShrinkWidthAndFillHeight) {
  PadStack<int> s = stack();
  EXPECT_EQ(s.size_rule(), (toolkit::SizeRules{toolkit::LengthRule::shrink(), toolkit::LengthRule::fill()}));
  EXPECT_EQ(s.size_estimate(), s.size_rule());
  EXPECT_EQ(s.child_states().size(), 3u);
}

// The press lies over the top child, which captures it, yet the stack must go on to pass the event
// to the other two.
TEST_F(PadStackTest, AClickCapturedByTheTopChildStillReachesTheOthers) {
  PadStack<int> s = stack();
  const LayoutBox box = lay_out(s, SizeLimits::loose({300.0f, 400.0f}));
  std::vector<int> messages;
  toolkit::ShellSignals signals;
  toolkit::EventShell<int> shell(messages, signals);
  const toolkit::Cursor cursor = toolkit::Cursor::at({10.0f, 10.0f});
  s.handle_event(node_, toolkit::MousePressed{}, box, cursor, shell);
  EXPECT_TRUE(signals.captured);
  EXPECT_EQ(start_.events, 1);
  EXPECT_EQ(middle_.events, 1);
  EXPECT_EQ(end_.events, 1);
}

// Neither the blocks nor the stack paint anything, so the logs are what proves the draw calls. The
// cursor result is Grab although the first child asks for PointingHand, so the first answer does
// not simply win.
TEST_F(PadStackTest, DrawAndCursorVisitEveryChild) {
  PadStack<int> s = stack();
  const LayoutBox box = lay_out(s, SizeLimits::loose({300.0f, 400.0f}));
  toolkit::RecordingPainter painter(measure_);
  s.draw(node_, painter, toolkit::DrawContext{}, box, toolkit::Cursor{});
  EXPECT_TRUE(painter.calls().empty());
  EXPECT_EQ(start_.draws + middle_.draws + end_.draws, 3);
  EXPECT_EQ(s.cursor_kind(node_, box, toolkit::Cursor{}), toolkit::CursorKind::Grab);
}

// Reconciling must work both ways: it drops a surplus fourth node and fills up from one to three.
TEST_F(PadStackTest, ReconcileKeepsExactlyThreeChildNodes) {
  PadStack<int> s = stack();
  node_ = toolkit::make_state_tree(s);
  node_.children.push_back(toolkit::StateTree{});
  s.reconcile(node_);
  EXPECT_EQ(node_.children.size(), 3u);
  node_.children.resize(1);
  s.reconcile(node_);
  EXPECT_EQ(node_.children.size(), 3u);
}

// Keeps the facts of every container the operation visits.
struct ContainerLog final : toolkit::Operation {
  std::vector<toolkit::WidgetFacts> containers;
  void container(const toolkit::WidgetFacts& facts, const std::function<void(Operation&)>& visit) override {
    containers.push_back(facts);
    // Descends into the children with the same log, so a nested container would be counted too;
    // the test expects just the stack's own entry.
    visit(*this);
  }
};

TEST_F(PadStackTest, OperationsSeeAContainerWithoutAnIdAndNoPopups) {
  PadStack<int> s = stack();
  // The box is moved off the origin so that the bounds check tells the moved position from the
  // laid-out one.
  const LayoutBox box = lay_out(s, SizeLimits::loose({300.0f, 400.0f})).moved_to({5.0f, 7.0f});
  ContainerLog log;
  s.run_operation(node_, box, log);
  ASSERT_EQ(log.containers.size(), 1u);
  EXPECT_EQ(log.containers[0].kind, "PadStack");
  EXPECT_FALSE(log.containers[0].id);
  EXPECT_EQ(log.containers[0].bounds, box.bounds);
  EXPECT_TRUE(s.popup(node_, box).empty());
}

}  // namespace
}  // namespace ambrisk
