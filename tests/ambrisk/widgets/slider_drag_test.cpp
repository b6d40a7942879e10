/*
 * Tests the drag steps apart from any slider widget: starting a drag, leaving fine mode and
 * measuring pointer motion. Each test sets up a SliderState by hand, calls one of the helpers and
 * then reads the state and the recorded edits. Fine mode exists while fine_anchor holds a point,
 * and drag_offset carries the difference between value and pointer into the plain drag that
 * follows.
 */
#include "ambrisk/widgets/sliders/slider_drag.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/editor/recording_shell.h"
#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

class SliderDrag : public ::testing::Test {
 protected:
  const std::vector<ParamEdit>& pushed() const { return recording_.messages(); }

  test_support::TestParameters params_;
  // Must come before recording_, which is built on it.
  toolkit::FakeClock clock_;
  test_support::RecordingShell<ParamEdit> recording_{clock_};
  SliderState state_;
};

TEST_F(SliderDrag, AShiftPressPushesOnlyBeginAndAnchorsAtThePointer) {
  test_support::set_values(params_.linear, 0.3f, 0.7f);
  // A leftover offset from an earlier drag, so that the reset to 0 below is visible.
  state_.drag_offset = 0.2f;
  begin_param_drag(state_, recording_.shell(), params_.linear, true, {40, 12}, 0.9f);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear)}));
  EXPECT_TRUE(state_.dragging);
  EXPECT_EQ(state_.drag_offset, 0.0f);
  EXPECT_EQ(state_.fine_anchor, (toolkit::Point{40, 12}));
  EXPECT_FLOAT_EQ(state_.fine_value, 0.3f);  // the unmodulated value
}

TEST_F(SliderDrag, APlainPressJumpsToThePointer) {
  // A leftover anchor: a plain press has to clear it, or the new drag would start in fine mode.
  state_.fine_anchor = toolkit::Point{1, 1};
  begin_param_drag(state_, recording_.shell(), params_.linear, false, {40, 12}, 0.9f);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::set(params_.linear, 0.9f)}));
  EXPECT_FALSE(state_.fine_anchor.has_value());
}

// The parameter has steps of 1 from 0 to 8 and sits at 4. The pointer's 0.52 is 4.16 steps, which
// snaps back to 4, so there is no change to set. Begin is still sent to pair with the End at
// release.
TEST_F(SliderDrag, APlainPressAtTheCurrentValuePushesOnlyBegin) {
  begin_param_drag(state_, recording_.shell(), params_.stepped, false, {0, 0}, 0.52f);
  EXPECT_EQ(pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.stepped)}));
}

TEST_F(SliderDrag, DroppingTheFineAnchorCarriesTheFineValueIntoThePlainDrag) {
  state_.fine_anchor = toolkit::Point{5, 5};
  state_.fine_value = 0.6f;
  drop_fine_anchor_unless_shift(state_, true, 0.4f);
  EXPECT_TRUE(state_.fine_anchor.has_value());
  // The offset becomes the fine value minus the pointer's value, 0.6 - 0.4 = 0.2. Adding it to
  // later pointer values keeps the parameter from jumping to the pointer.
  drop_fine_anchor_unless_shift(state_, false, 0.4f);
  EXPECT_FALSE(state_.fine_anchor.has_value());
  EXPECT_FLOAT_EQ(state_.drag_offset, 0.2f);
  drop_fine_anchor(state_, 0.9f);  // no anchor: nothing changes
  EXPECT_FLOAT_EQ(state_.drag_offset, 0.2f);
}

// The call also moves the stored point to the new position, so the second delta is measured from
// (13, 6) and not from the start. Downward motion is positive.
TEST(DragDelta, GivesTheMotionSinceTheLastCall) {
  toolkit::Point stored{10, 10};
  const PointerMotion first = drag_delta(stored, {13, 6});
  EXPECT_EQ(first.dx, 3.0f);
  EXPECT_EQ(first.dy, -4.0f);
  EXPECT_EQ(stored, (toolkit::Point{13, 6}));
  const PointerMotion second = drag_delta(stored, {13, 8});
  EXPECT_EQ(second.dx, 0.0f);
  EXPECT_EQ(second.dy, 2.0f);
}

}  // namespace
}  // namespace ambrisk
