/*
 * Feeds mouse events to the handle tracker and checks the actions it returns and the state it
 * keeps. That state holds the dragged and hovered handle, the last click and the parameters whose
 * gestures are open, so each call depends on those before it. A press starts a drag, moves follow
 * it, and a release ends it. The gesture helpers then turn press and release actions into begin
 * and end edits, which must balance on the host.
 */
#include "ambrisk/widgets/curves/point_handles.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/editor/fake_host.h"
#include "tests/support/editor/gesture_balance.h"
#include "tests/support/editor/recording_shell.h"
#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

using Kind = HandleAction::Kind;
using toolkit::Cursor;
using toolkit::MouseButton;
using toolkit::Point;

const toolkit::Rect kBounds{100.0f, 100.0f, 200.0f, 100.0f};

class PointHandles : public ::testing::Test {
 protected:
  std::optional<HandleAction> move(Point p) { return track(toolkit::MouseMoved{p}, Cursor::at(p)); }
  // Press and release events carry no position of their own, so the cursor passed along supplies
  // it.
  std::optional<HandleAction> press(Point p) { return track(toolkit::MousePressed{MouseButton::Left}, Cursor::at(p)); }
  std::optional<HandleAction> release(Cursor cursor) { return track(toolkit::MouseReleased{MouseButton::Left}, cursor); }
  std::optional<HandleAction> track(const toolkit::Event& event, const Cursor& cursor) {
    return track_point_handles(state_, event, cursor, kBounds, points_, clock_.now());
  }

  toolkit::FakeClock clock_;
  PointHandleState state_;
  // Two handles 10 px apart inside the bounds, and one just outside the bounds' left edge.
  std::vector<Point> points_ = {{150, 150}, {160, 150}, {96, 120}};
};

// 157 is 7 px from the first handle and 3 px from the second. 155 is 5 px from both, so the lower
// index wins.
TEST_F(PointHandles, APressPicksTheNearerHandleAndTheFirstOnATie) {
  EXPECT_EQ(press({157, 150}), (HandleAction{Kind::PressHandle, 1, {157, 150}}));
  release(Cursor::at({157, 150}));
  // Lets enough time pass that the second press does not count as a double click.
  clock_.advance(std::chrono::seconds(1));
  EXPECT_EQ(press({155, 150}), (HandleAction{Kind::PressHandle, 0, {155, 150}}));
  EXPECT_EQ(state_.dragged, 0u);
}

// The drag goes on outside the bounds and reports the cursor unclamped. After the release, a move
// is a hover again.
TEST_F(PointHandles, MovesDragTheHandleAndTheReleaseEndsIt) {
  press({150, 150});
  EXPECT_EQ(move({400, 20}), (HandleAction{Kind::DragHandle, 0, {400, 20}}));  // wherever the cursor goes
  EXPECT_EQ(release(Cursor::at({400, 20})), (HandleAction{Kind::ReleaseHandle, 0, {400, 20}}));
  EXPECT_EQ(state_.dragged, std::nullopt);
  EXPECT_EQ(move({150, 150}), (HandleAction{Kind::HoverChanged, 0, {150, 150}}));
}

TEST_F(PointHandles, AReleaseWithoutADragDoesNothing) {
  EXPECT_EQ(release(Cursor::at({150, 150})), std::nullopt);
  EXPECT_EQ(release(Cursor::unavailable()), std::nullopt);
}

// The bounds are tested before the distance to a handle. The press is not remembered as a click
// either, so it cannot become the first half of a double click.
TEST_F(PointHandles, APressOutsideTheBoundsStartsNothingEvenNextToAHandle) {
  EXPECT_EQ(press({95, 120}), std::nullopt);  // 1 px from the third handle, outside the widget
  EXPECT_EQ(state_.dragged, std::nullopt);
  EXPECT_EQ(move({150, 150}), (HandleAction{Kind::HoverChanged, 0, {150, 150}}));  // no drag follows
  EXPECT_EQ(state_.last_click, std::nullopt);
}

// The cursor may be gone by the time of the release. The drag must still end, so the tracker
// reports the last position it saw, here (180, 170).
TEST_F(PointHandles, AReleaseWithoutAPositionEndsTheDragWhereTheCursorWasLast) {
  press({160, 150});
  move({180, 170});
  EXPECT_EQ(release(Cursor::unavailable()), (HandleAction{Kind::ReleaseHandle, 1, {180, 170}}));
  EXPECT_EQ(state_.dragged, std::nullopt);
}

// The second press comes 200 ms later and 1 px away. It starts no drag, so the release after it
// has nothing to end and returns nothing.
TEST_F(PointHandles, ADoubleClickResetsWithoutStartingADrag) {
  press({150, 150});
  release(Cursor::at({150, 150}));
  clock_.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(press({151, 150}), (HandleAction{Kind::DoubleClickHandle, 0, {151, 150}}));
  EXPECT_EQ(state_.dragged, std::nullopt);
  EXPECT_EQ(release(Cursor::at({151, 150})), std::nullopt);
}

TEST_F(PointHandles, HoverChangesOnlyWhenTheHoveredHandleChanges) {
  EXPECT_EQ(move({150, 152}), (HandleAction{Kind::HoverChanged, 0, {150, 152}}));
  EXPECT_EQ(move({151, 152}), std::nullopt);
  EXPECT_EQ(move({161, 152}), (HandleAction{Kind::HoverChanged, 1, {161, 152}}));
  // Leaving a handle also counts as a change. The action names the handle that was left, and only
  // the empty hovered field tells this from entering one.
  EXPECT_EQ(move({250, 190}), (HandleAction{Kind::HoverChanged, 1, {250, 190}}));
  EXPECT_FALSE(state_.hovered);
  EXPECT_EQ(move({250, 191}), std::nullopt);
  // Near the handle outside the bounds the pointer is not over the widget: no hover.
  EXPECT_EQ(move({96, 121}), std::nullopt);
  EXPECT_FALSE(state_.hovered);
}

// Releasing the right button must not end a drag that the left button started.
TEST_F(PointHandles, OtherButtonsAndEventsDoNothing) {
  EXPECT_EQ(track(toolkit::MousePressed{MouseButton::Right}, Cursor::at({150, 150})), std::nullopt);
  EXPECT_EQ(track(toolkit::MouseLeft{}, Cursor::unavailable()), std::nullopt);
  press({150, 150});
  EXPECT_EQ(track(toolkit::MouseReleased{MouseButton::Right}, Cursor::at({150, 150})), std::nullopt);
  EXPECT_EQ(state_.dragged, 0u);
}

// The edits as the host sees them, for the shared gesture-balance check.
::testing::AssertionResult gestures_balance(const std::vector<ParamEdit>& edits) {
  test_support::FakeHost host;
  for (const ParamEdit& edit : edits) apply_param_edit(host, edit);
  return test_support::gestures_balanced(host.calls());
}

// The ends must come from the parameters remembered at the press, not from the handle under the
// cursor at the release. The first gesture gives two begins and two ends, the second one of each:
// six edits, with the ends at 2, 3 and 5.
TEST_F(PointHandles, AReleaseEndsExactlyTheParametersItsPressBegan) {
  test_support::TestParameters parameters;
  test_support::RecordingShell<ParamEdit> recorder(clock_);
  std::vector<ParamEdit> edits;
  // Indexed by handle, with entries for the first two only, so this test must not press the third.
  const std::vector<framework::ParameterRef> handle_parameters[] = {{parameters.linear, parameters.skewed},
                                                                    {parameters.stepped}};
  const auto run = [&](const std::optional<HandleAction>& action) {
    if (!action) return;
    if (action->kind == Kind::PressHandle) begin_handle_gesture(state_, recorder.shell(), handle_parameters[action->index]);
    if (action->kind == Kind::ReleaseHandle) end_handle_gesture(state_, recorder.shell());
    // Collects the edits before the recorder starts a new event; otherwise earlier ones would be
    // lost or counted twice.
    edits.insert(edits.end(), recorder.messages().begin(), recorder.messages().end());
    recorder.next_event();
  };
  run(press({150, 150}));
  run(move({170, 150}));  // the drag passes over the other handle
  run(release(Cursor::unavailable()));
  clock_.advance(std::chrono::seconds(1));
  run(press({160, 150}));
  run(release(Cursor::at({160, 150})));
  EXPECT_TRUE(gestures_balance(edits));
  ASSERT_EQ(edits.size(), 6u);
  EXPECT_EQ(edits[2], ParamEdit::end(parameters.linear));
  EXPECT_EQ(edits[3], ParamEdit::end(parameters.skewed));
  EXPECT_EQ(edits[5], ParamEdit::end(parameters.stepped));
  EXPECT_TRUE(state_.begun.empty());
}

// The second begin arrives with no end in between, as when a release got lost. It must first end
// the linear parameter's gesture, or the host would be left with one open.
TEST(HandleGestures, ABeginClosesALeftoverGestureFirst) {
  test_support::TestParameters parameters;
  toolkit::FakeClock clock;
  test_support::RecordingShell<ParamEdit> recorder(clock);
  PointHandleState state;
  const std::vector<framework::ParameterRef> first = {parameters.linear};
  const std::vector<framework::ParameterRef> second = {parameters.skewed};
  begin_handle_gesture(state, recorder.shell(), first);
  begin_handle_gesture(state, recorder.shell(), second);
  end_handle_gesture(state, recorder.shell());
  EXPECT_TRUE(gestures_balance(recorder.messages()));
}

}  // namespace
}  // namespace ambrisk
