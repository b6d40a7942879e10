// The controls inside a running program: the headless runtime delivers scripted input, the update
// applies every ParamEdit to a FakeHost, and the view is rebuilt from the parameters after each one.

#include <gtest/gtest.h>

#include <functional>

#include "ambrisk/widgets/knob/knob.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/segmented/segmented.h"
#include "ambrisk/widgets/toggles/toggle_switch.h"
#include "tests/support/editor/fake_host.h"
#include "tests/support/editor/gesture_balance.h"
#include "tests/support/editor/test_parameters.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/box_frame.h"

namespace ambrisk {
namespace {

using toolkit::Point;

// Points at the fixture's host without owning it; the host has to outlive the runtime.
struct Program {
  test_support::FakeHost* host = nullptr;
};

// The control at (100, 320) in a program whose update is the host gesture the edit names.
toolkit::Application<Program, ParamEdit> control_program(test_support::FakeHost& host,
                                                         std::function<toolkit::Element<ParamEdit>()> control) {
  return {
      [&host] {
        return std::pair{Program{&host}, toolkit::Task<ParamEdit>::none()};
      },
      [](Program& program, ParamEdit edit) {
        // The edit reaches the parameter through the host, and the view then calls control()
        // again, so the next control record is built from the new value.
        apply_param_edit(*program.host, edit);
        return toolkit::Task<ParamEdit>::none();
      },
      [control](const Program&) {
        // The first padding value is the top and the last the left, which puts the control's
        // corner at x 100, y 320.
        return toolkit::Element<ParamEdit>(
            toolkit::BoxFrame<ParamEdit>(control()).padding({320.0f, 0.0f, 0.0f, 100.0f}));
      },
      [](const Program&) { return toolkit::Subscription<ParamEdit>::none(); },
  };
}

// The parameters and the host are members, so they outlive the runtime that each test keeps as a
// local and that refers to them.
class HeadlessControls : public ::testing::Test {
 protected:
  // Runs after every test, so wheel steps and clicks must also close the gestures they open, not
  // just the drag.
  void TearDown() override { EXPECT_TRUE(test_support::gestures_balanced(host_.calls())); }

  test_support::TestParameters params_;
  test_support::FakeHost host_;
};

TEST_F(HeadlessControls, AKnobDragOfThreeHundredPixelsSweepsTheRange) {
  // Starting from the bottom makes the full 300 pixels count; from a higher value the drag would
  // reach the top early and prove less.
  params_.linear.set_normalized(0.0f);
  toolkit::HeadlessRuntime<Program, ParamEdit> app(
      control_program(host_,
                      [this] {
                        Knob knob(params_.linear);
                        knob.label = "Drive";
                        knob.label_font = geist();
                        return toolkit::Element<ParamEdit>(std::move(knob));
                      }),
      {900.0f, 700.0f});
  // 24 right of and 18 below the control's corner. The drag ends at y 38, still inside the
  // 700-pixel window.
  const Point center{124.0f, 338.0f};
  app.drag(center, {center.x, center.y - 300.0f}, 10);
  EXPECT_FLOAT_EQ(params_.linear.normalized(), 1.0f);
  EXPECT_EQ(host_.calls().front().kind, test_support::GestureCall::Begin);
  EXPECT_EQ(host_.calls().back().kind, test_support::GestureCall::End);
}

TEST_F(HeadlessControls, PointerMovesOverAHoveredKnobDrawFromTheCachedFace) {
  toolkit::HeadlessRuntime<Program, ParamEdit> app(
      control_program(host_, [this] { return toolkit::Element<ParamEdit>(Knob(params_.linear)); }), {900.0f, 700.0f});
  // Draws a new frame on each call and reads the revision of its first geometry. The number grows
  // only when the face is rebuilt, so an equal revision after another draw means the cached face
  // was used again.
  const auto face_revision = [&app] { return app.draw().geometries().front().geometry.revision; };
  EXPECT_EQ(face_revision(), 1u);
  app.move_to({118.0f, 338.0f});
  EXPECT_EQ(face_revision(), 2u);  // hovered: the face lightens once
  // Five moves of one pixel, x 119 to 123, all within the knob: the hover state stays the same, so
  // the face must too.
  for (float dx = 1.0f; dx < 6.0f; dx += 1.0f) app.move_to({118.0f + dx, 338.0f});
  EXPECT_EQ(face_revision(), 2u);
  app.wheel({toolkit::ScrollDelta::Unit::Lines, 0.0f, 1.0f});
  EXPECT_EQ(face_revision(), 3u);  // the value moved
}

TEST_F(HeadlessControls, TheSegmentedControlRedrawsOncePerSegmentChange) {
  toolkit::HeadlessRuntime<Program, ParamEdit> app(
      control_program(host_,
                      [this] {
                        SegmentedControl control(params_.integer);
                        control.options = {std::string("−2"), std::string("−1"), std::string("0"), std::string("+1"),
                                           std::string("+2")};
                        // Five options share 152 pixels, about 30 each. Offsets 10 and 15 fall in
                        // the first, 40 in the second and 100 in the fourth.
                        control.width = toolkit::LengthRule::fixed(152.0f);
                        control.font = geist();
                        return toolkit::Element<ParamEdit>(std::move(control));
                      }),
      {900.0f, 700.0f});
  app.move_to({110.0f, 334.0f});
  // Taken after the pointer has entered, so the redraw for the first hover is not counted below.
  const std::size_t first = app.runtime().redraw_requests();
  app.move_to({115.0f, 334.0f});
  EXPECT_EQ(app.runtime().redraw_requests(), first);
  app.move_to({140.0f, 334.0f});
  EXPECT_EQ(app.runtime().redraw_requests(), first + 1);
  app.click_at({200.0f, 334.0f});  // the fourth option
  EXPECT_EQ(params_.integer.plain(), 1.0f);
  // One click is three edits: begin, value and end. The hover moves before it pushed none.
  EXPECT_EQ(app.updates().size(), 3u);
}

TEST_F(HeadlessControls, ClicksOnAToggleSwitchFlipItBackAndForth) {
  toolkit::HeadlessRuntime<Program, ParamEdit> app(
      control_program(
          host_,
          [this] {
            return toolkit::Element<ParamEdit>(ToggleSwitch(params_.toggle, "Bass 16'", {0.93f, 0.92f, 0.89f, 1.0f}));
          }),
      {900.0f, 700.0f});
  app.click_at({126.0f, 350.0f});
  EXPECT_TRUE(params_.toggle.value());
  // The second click can only flip back because the view was rebuilt from the changed parameter in
  // between.
  app.click_at({126.0f, 350.0f});
  EXPECT_FALSE(params_.toggle.value());
  // Three edits for each of the two clicks.
  EXPECT_EQ(app.updates().size(), 6u);
  EXPECT_EQ(app.cursor_kind(), toolkit::CursorKind::PointingHand);
}

}  // namespace
}  // namespace ambrisk
