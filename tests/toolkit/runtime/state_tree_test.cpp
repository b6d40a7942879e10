// Widget states survive rebuilds at their place; another state type there starts fresh; children are
// reconciled by position.

#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/support/test_widgets.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/stack.h"

namespace toolkit {
namespace {

using testing::DragProbe;
using testing::DragState;
using testing::OtherProbe;
using testing::OtherState;

// The view depends on other_widget alone; moves_seen mirrors the last count the probe published
// and stays put when the probe goes away.
struct DragApp {
  int moves_seen = 0;
  bool other_widget = false;
};
enum class Kind { Moved, Swap };
struct DragMessage {
  Kind kind = Kind::Moved;
  int moves = 0;
};

// The single child of the column is either a DragProbe or an OtherProbe, so a Swap message changes
// the state type at position 0 while the column itself stays.
Application<DragApp, DragMessage> drag_application() {
  return {
      [] { return std::pair{DragApp{}, Task<DragMessage>::none()}; },
      [](DragApp& state, DragMessage message) {
        if (message.kind == Kind::Moved) state.moves_seen = message.moves;
        if (message.kind == Kind::Swap) state.other_widget = !state.other_widget;
        return Task<DragMessage>::none();
      },
      [](const DragApp& state) -> Element<DragMessage> {
        VStack<DragMessage> column;
        if (state.other_widget) {
          column.add(OtherProbe<DragMessage>());
        } else {
          column.add(DragProbe<DragMessage>(40, [](int moves) { return DragMessage{Kind::Moved, moves}; }));
        }
        return column;
      },
      [](const DragApp&) {
        // A ChangeTick becomes a Swap message, which lets a test swap the widgets from outside
        // without touching the mouse; the filter drops other events by returning nullopt.
        return Subscription<DragMessage>::events(RawEventFilter<bool>([](const Event& e, EventStatus) -> std::optional<bool> {
                                                   if (std::holds_alternative<ChangeTick>(e)) return true;
                                                   return std::nullopt;
                                                 }),
                                                 [](bool) { return DragMessage{Kind::Swap, 0}; });
      },
  };
}

TEST(StateTreeReconcile, StateStaysAtItsPlaceThroughAHundredRebuildsMidDrag) {
  HeadlessRuntime<DragApp, DragMessage> app(drag_application(), {200, 200});
  app.move_to({10, 10});
  app.press();
  // Read after the press, so that builds caused by the start or by the press are not counted.
  const std::size_t builds_before = app.runtime().view_builds();
  // The moves run from x 11 to x 110, far outside the 40 pixel square; the probe goes on counting
  // because it checks its bounds at the press only.
  for (int i = 1; i <= 100; ++i) app.move_to({10.0f + static_cast<float>(i), 10});
  // Every move publishes one message, and each message leads to one rebuild.
  EXPECT_EQ(app.runtime().view_builds(), builds_before + 100);
  EXPECT_EQ(app.state().moves_seen, 100);
  // The cursor kind is read from DragState::dragging, so a state lost in a rebuild would show as
  // Grab here.
  EXPECT_EQ(app.cursor_kind(), CursorKind::Grabbing);  // still dragging after every rebuild
  app.release();
  EXPECT_EQ(app.cursor_kind(), CursorKind::Grab);
}

TEST(StateTreeReconcile, AScriptedDragMovesInEqualSteps) {
  HeadlessRuntime<DragApp, DragMessage> app(drag_application(), {200, 200});
  // Four steps over 20 pixels are 5 pixels each: x 10, 15, 20 and 25, the last being the end
  // point.
  app.drag({5, 5}, {25, 5}, 4);
  EXPECT_EQ(app.state().moves_seen, 4);
  EXPECT_EQ(app.runtime().cursor(), Cursor::at({25, 5}));
  EXPECT_EQ(app.cursor_kind(), CursorKind::Grab);
}

TEST(StateTreeReconcile, AnotherStateTypeAtThePlaceStartsFresh) {
  HeadlessRuntime<DragApp, DragMessage> app(drag_application(), {200, 200});
  app.move_to({10, 10});
  app.press();
  app.move_to({12, 10});
  app.move_to({14, 10});
  EXPECT_EQ(app.state().moves_seen, 2);
  app.change_tick();  // swap to the other widget: its state is new
  app.change_tick();  // and back: the drag state is new too, not the old one
  // The press was never released, so a surviving old state would still say Grabbing.
  EXPECT_EQ(app.cursor_kind(), CursorKind::Grab);
  // The cursor is still at (14, 10), inside the new probe, so this press starts a drag.
  app.press();
  app.move_to({16, 10});
  // A count carried over from the old state would give 3 here.
  EXPECT_EQ(app.state().moves_seen, 1);
}

// Children matched by position: surplus dropped, existing kept, missing created.
TEST(StateTreeReconcile, ChildrenAreMatchedByPosition) {
  using Msg = int;
  const auto probe = [] { return Element<Msg>(DragProbe<Msg>(10, [](int n) { return n; })); };
  // Puts the drag probes first and the others after them, so the two counts decide which state
  // type sits at each position.
  const auto column_of = [&](int drags, int others) {
    std::vector<Element<Msg>> children;
    for (int i = 0; i < drags; ++i) children.push_back(probe());
    for (int i = 0; i < others; ++i) children.push_back(OtherProbe<Msg>());
    return VStack<Msg>(std::move(children));
  };
  VStack<Msg> three = column_of(3, 0);
  StateTree node = make_state_tree<Msg>(three);
  ASSERT_EQ(node.children.size(), 3u);
  // Distinct values 10, 11 and 12 mark each node, so a later check can tell a kept state from a
  // moved or fresh one.
  for (int i = 0; i < 3; ++i) node.children[i].state_as<DragState>().moves = 10 + i;

  reconcile_state<Msg>(node, column_of(2, 0));
  ASSERT_EQ(node.children.size(), 2u);
  EXPECT_EQ(node.children[0].state_as<DragState>().moves, 10);
  EXPECT_EQ(node.children[1].state_as<DragState>().moves, 11);

  reconcile_state<Msg>(node, column_of(2, 2));
  ASSERT_EQ(node.children.size(), 4u);
  EXPECT_EQ(node.children[1].state_as<DragState>().moves, 11);
  // 7 is the value a new OtherState starts with, so the added node went through init_state.
  EXPECT_EQ(node.children[2].state_as<OtherState>().value, 7);

  // Positions are now drag, other, other, other: position 0 keeps its state, while position 1 held
  // a DragState and has to be replaced.
  reconcile_state<Msg>(node, column_of(1, 3));  // position 1 changes type: fresh
  EXPECT_EQ(node.children[0].state_as<DragState>().moves, 10);
  EXPECT_EQ(node.children[1].tag, state_tag_of<OtherState>());
}

TEST(StateTreeReconcile, AWidgetOfAnotherKindReplacesTheWholeSubtree) {
  using Msg = int;
  VStack<Msg> column(std::vector<Element<Msg>>{});
  column.add(DragProbe<Msg>(10, [](int n) { return n; }));
  StateTree node = make_state_tree<Msg>(column);
  // A value other than the initial 0, so that the check at the end can tell a fresh state from
  // this one.
  node.children[0].state_as<DragState>().moves = 5;
  // The root itself turns from a stack into a probe, so the old child must go even though its
  // state type equals the new root's.
  reconcile_state<Msg>(node, DragProbe<Msg>(10, [](int n) { return n; }));
  EXPECT_TRUE(node.children.empty());
  EXPECT_EQ(node.state_as<DragState>().moves, 0);
}

}  // namespace
}  // namespace toolkit
