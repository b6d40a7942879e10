/*
 * Checks a PushButton's status, its painting and when a click counts. The button's style closure
 * records each status it is called with and returns a look derived from it, so a test can compare
 * both the call and the recorded quad. Pointer events go in through the WidgetRuntime, and
 * published messages come out of its update list. A message is expected only when press and
 * release both happen over an enabled button.
 */
#include "toolkit/widgets/push_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A distinct look per status, so a recorded quad tells which status the closure was called with.
ButtonLook look_for(ControlStatus status) {
  const float shade = 0.1f + 0.2f * static_cast<float>(status);
  ButtonLook look;
  look.background = Color{shade, 0.2f, 0.3f, 1.0f};
  look.text_color = Color{0.9f, shade, 0.1f, 1.0f};
  // The status also changes the border's width, colour and one corner radius, and below it the
  // shadow, so a painted quad that mixes two looks fails the comparison.
  look.border = {Color{0.5f, 0.5f, shade, 1.0f}, 1.0f + static_cast<float>(status), {1.0f, 2.0f, 3.0f, shade}};
  look.shadow = {Color::black().with_alpha(0.45f), 0.0f, 1.0f + static_cast<float>(status), 2.0f};
  return look;
}

// The list of calls is shared because the style closure keeps its own copy of the pointer inside
// the view, while the test reads and clears the same vector. An empty message leaves the button
// disabled.
Element<Msg> button(std::optional<Msg> message, std::shared_ptr<std::vector<ControlStatus>> calls) {
  return VStack<Msg>()
      .padding(Padding::all(10))
      .push(PushButton<Msg>(TextLabel<Msg>("Go").size(10))
                .padding(Padding::symmetric(2, 4))
                .width(LengthRule::fixed(60))
                .height(LengthRule::fixed(20))
                .on_press_maybe(std::move(message))
                .style([calls](const Theme&, ControlStatus status) {
                  calls->push_back(status);
                  return look_for(status);
                }));
}

// The stack's padding of 10 gives the position and the fixed lengths give the size. Points such as
// (20, 20) are inside, while (200, 20) is outside.
const Rect kButton{10, 10, 60, 20};

TEST(PushButton, EachStatusReachesTheLookAndThePainterGetsItsExactQuad) {
  auto calls = std::make_shared<std::vector<ControlStatus>>();
  WidgetRuntime app(widget_app([calls](const Seen&) { return button(Msg("go"), calls); }));
  struct Step {
    std::function<void()> act;
    ControlStatus status;
  };
  // The steps run in order on one app: the release at the fourth step leaves the pointer over the
  // button, so the status goes back to Hovered, not Active.
  const std::vector<Step> steps = {
      {[] {}, ControlStatus::Active},
      {[&] {
         app.move_to({20, 20});
       },
       ControlStatus::Hovered},
      {[&] { app.press(); }, ControlStatus::Pressed},
      {[&] { app.release(); }, ControlStatus::Hovered},
      {[&] {
         app.move_to({200, 200});
       },
       ControlStatus::Active},
  };
  for (const Step& step : steps) {
    step.act();
    // Handling the event may have called the closure already; clearing here leaves just the calls
    // made by the draw, of which exactly one is expected.
    calls->clear();
    const RecordingPainter& painter = app.draw();
    EXPECT_EQ(*calls, std::vector<ControlStatus>{step.status});
    const ButtonLook look = look_for(step.status);
    ASSERT_EQ(painter.quads().size(), 1u);
    // The background is optional in a look; look_for sets it for every status, so it can be
    // dereferenced here.
    const RecordingPainter::QuadCall expected{{kButton, look.border, look.shadow}, *look.background};
    EXPECT_EQ(painter.quads()[0], expected);
    ASSERT_EQ(painter.texts().size(), 1u);
    EXPECT_EQ(painter.texts()[0].color, look.text_color);  // the content inherits the look's text colour
  }
}

TEST(PushButton, WithoutAMessageItIsDisabledAndPublishesNothing) {
  auto calls = std::make_shared<std::vector<ControlStatus>>();
  WidgetRuntime app(widget_app([calls](const Seen&) { return button(std::nullopt, calls); }));
  app.move_to({20, 20});
  // Hovering and pressing come before the draw, to show that neither takes the button out of
  // Disabled.
  app.press();
  calls->clear();
  app.draw();
  EXPECT_EQ(*calls, std::vector<ControlStatus>{ControlStatus::Disabled});
  app.release();
  EXPECT_TRUE(app.updates().empty());
}

TEST(PushButton, AClickPublishesOnce) {
  auto calls = std::make_shared<std::vector<ControlStatus>>();
  WidgetRuntime app(widget_app([calls](const Seen&) { return button(Msg("go"), calls); }));
  app.click_at({20, 20});
  EXPECT_EQ(app.updates(), std::vector<Msg>{"go"});
}

TEST(PushButton, APressReleasedOutsidePublishesNothing) {
  auto calls = std::make_shared<std::vector<ControlStatus>>();
  WidgetRuntime app(widget_app([calls](const Seen&) { return button(Msg("go"), calls); }));
  // The drag presses over the button and lets go at x = 200, past its right edge at 70.
  app.drag({20, 20}, {200, 20}, 3);
  EXPECT_TRUE(app.updates().empty());
  app.move_to({20, 20});
  app.release();  // a release over it without a press of its own
  EXPECT_TRUE(app.updates().empty());
}

TEST(PushButton, APressOutsideReleasedOverItPublishesNothing) {
  auto calls = std::make_shared<std::vector<ControlStatus>>();
  WidgetRuntime app(widget_app([calls](const Seen&) { return button(Msg("go"), calls); }));
  // The reverse case: the release is over the button but the press was not, so no click may be
  // counted.
  app.drag({200, 20}, {20, 20}, 3);
  EXPECT_TRUE(app.updates().empty());
}

}  // namespace
}  // namespace toolkit
