// A small counter program runs headless end to end: scripted clicks, messages through a mapped child
// view, update, a rebuilt view; the description and the recorded drawing show its texts and quads.

#include <gtest/gtest.h>

#include <string>

#include "tests/toolkit/support/test_widgets.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/stack.h"

namespace toolkit {
namespace {

using testing::Label;
using testing::PushButton;

// A counter is driven from scripted pointer input to state and back to a picture. A click makes a
// button publish a CounterMessage, the view's map wraps it in an AppMessage, update changes the
// count, and the next view is built from the new state. The tests read the outcome through the
// state, the list of updates, the description and the recorded painter calls. Their coordinates
// follow from the paddings, spacings and button sizes in counter_view, so a change there moves the
// click points and the expected rectangles together.
enum class CounterMessage { Increment, Decrement };

// The outer program wraps the counter's messages, as an editor wraps a panel's.
struct AppMessage {
  CounterMessage counter;
  // Equality is needed by the expectations that compare whole messages.
  friend bool operator==(const AppMessage&, const AppMessage&) = default;
};

struct Counter {
  int count = 0;
};

// The drawing test finds the frame's quad by this colour and expects exactly one, so no other quad
// in the view may use it.
const Color panel_color = Color::rgb8(30, 32, 36);
const Color panel_text_color = Color::rgb8(230, 230, 230);

// The padding of 10 and a label 13 high, followed by a gap of 10, put the buttons at y 33. They
// are 40 wide with a gap of 10, so they start at x 10 and x 60. The frame comes to 10 + 40 + 10 +
// 40 + 10 = 110 wide and 10 + 13 + 10 + 20 + 10 = 63 high.
Element<CounterMessage> counter_view(int count) {
  return BoxFrame<CounterMessage>(
             VStack<CounterMessage>()
                 .push(Label<CounterMessage>("Count: " + std::to_string(count)))
                 .push(HStack<CounterMessage>()
                           .push(PushButton<CounterMessage>("+", CounterMessage::Increment, {40, 20}))
                           .push(PushButton<CounterMessage>("-", CounterMessage::Decrement, {40, 20}))
                           .spacing(10))
                 .spacing(10))
      .padding(Padding::all(10))
      .style([](const Theme&) {
        BoxLook look;
        // The background gives the frame its quad, while the text colour paints nothing itself and
        // reaches the label by inheritance.
        look.background = panel_color;
        look.text_color = panel_text_color;
        return look;
      });
}

// The four functions are positional: initial state with its first task, update, view,
// subscription. Update takes the state by reference and changes it in place, while the view gets
// it const.
Application<Counter, AppMessage> counter_application() {
  return {
      [] { return std::pair{Counter{}, Task<AppMessage>::none()}; },
      [](Counter& state, AppMessage message) {
        // Anything other than Increment subtracts one, so a new enumerator would count down until
        // it gets its own case.
        state.count += message.counter == CounterMessage::Increment ? 1 : -1;
        return Task<AppMessage>::none();
      },
      [](const Counter& state) { return counter_view(state.count).map([](CounterMessage m) { return AppMessage{m}; }); },
      [](const Counter&) { return Subscription<AppMessage>::none(); },
  };
}

TEST(CounterProgram, ClicksCountAndTheViewFollows) {
  HeadlessRuntime<Counter, AppMessage> app(counter_application(), {300, 200});
  // This is the centre of "+": 10 + 20 across and 33 + 10 down.
  app.click_at({30, 43});
  app.click_at({30, 43});
  // This is the centre of "-", at 60 + 20 across.
  app.click_at({80, 43});
  app.click_at({30, 43});
  // Three increments and one decrement leave 2, while the list of updates still holds all four
  // messages.
  EXPECT_EQ(app.state().count, 2);
  EXPECT_EQ(app.updates().size(), 4u);
  EXPECT_EQ(app.updates()[2], AppMessage{CounterMessage::Decrement});
  // A press that leaves the button before its release publishes nothing.
  app.move_to({30, 43});
  // Press and release are sent separately here so that the pointer can move between them, which
  // click_at leaves no room for.
  app.press();
  app.move_to({200, 150});
  app.release();
  EXPECT_EQ(app.state().count, 2);
}

TEST(CounterProgram, DescriptionShowsKindsBoundsTextsAndMessages) {
  HeadlessRuntime<Counter, AppMessage> app(counter_application(), {300, 200});
  // Two clicks bring the label to "Count: 2", the text looked up below.
  app.click_at({30, 43});
  app.click_at({30, 43});
  const Description description = app.describe();
  const Description* label = description.find_text("Count: 2");
  // The assertion stops the test before a null pointer is dereferenced and prints the whole
  // description to show what was there instead.
  ASSERT_NE(label, nullptr) << description.to_text();
  EXPECT_EQ(label->facts.kind, "Label");
  EXPECT_EQ(label->facts.bounds, (Rect{10, 10, 48, 13}));  // 8 characters of 6, a 1.3 × 10 line
  const Description* plus = description.find_text("+");
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->facts.bounds, (Rect{10, 33, 40, 20}));
  EXPECT_EQ(message_of<AppMessage>(*plus), AppMessage{CounterMessage::Increment});
  EXPECT_EQ(message_of<AppMessage>(*description.find_text("-")), AppMessage{CounterMessage::Decrement});
  EXPECT_EQ(message_of<CounterMessage>(*plus), std::nullopt);  // the map has been applied
  const auto frames = description.find_kind("BoxFrame");
  ASSERT_EQ(frames.size(), 1u);
  // The frame shrinks to its content, so it stays 110 by 63 inside a window of 300 by 200.
  EXPECT_EQ(frames[0]->facts.bounds, (Rect{0, 0, 110, 63}));
  // The background is listed before the text colour, and the comparison depends on that order.
  EXPECT_EQ(frames[0]->facts.colors, (std::vector<Color>{panel_color, panel_text_color}));
  EXPECT_EQ(frames[0]->facts.rules, (SizeRules{LengthRule::shrink(), LengthRule::shrink()}));
  EXPECT_EQ(description.find_kind("Button").size(), 2u);
  EXPECT_EQ(description.to_text().substr(0, 7), "Window ");
}

TEST(CounterProgram, RecordedDrawingShowsQuadsAndTextsWithExactBoundsAndColours) {
  HeadlessRuntime<Counter, AppMessage> app(counter_application(), {300, 200});
  // The click also leaves the pointer over "+", which is why one button is drawn hovered and the
  // other idle.
  app.click_at({30, 43});
  const RecordingPainter& painter = app.draw();
  ASSERT_EQ(painter.quads_of(panel_color).size(), 1u);
  EXPECT_EQ(painter.quads_of(panel_color)[0].bounds, (Rect{0, 0, 110, 63}));
  ASSERT_EQ(painter.quads_of(testing::hovered_button_color).size(), 1u);  // the pointer rests on "+"
  EXPECT_EQ(painter.quads_of(testing::hovered_button_color)[0].bounds, (Rect{10, 33, 40, 20}));
  ASSERT_EQ(painter.quads_of(testing::idle_button_color).size(), 1u);
  EXPECT_EQ(painter.quads_of(testing::idle_button_color)[0].bounds, (Rect{60, 33, 40, 20}));
  const std::vector<TextRecord> texts = painter.texts();
  // The texts come in drawing order: label, "+", "-".
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].content, "Count: 1");
  EXPECT_EQ(texts[0].color, panel_text_color);  // inherited from the frame's look
  // The recorded y is the middle of the line, 10 + 13 / 2 = 16.5, while x is the label's left
  // edge.
  EXPECT_EQ(texts[0].position, (Point{10, 16.5f}));
  EXPECT_EQ(texts[1].content, "+");
  // A centred text is recorded at the centre of its button, not at its corner.
  EXPECT_EQ(texts[1].position, (Point{30, 43}));
  EXPECT_EQ(texts[1].align_x, HorizontalAlignment::Center);
}

TEST(CounterProgram, CursorKindComesFromTheWidgetUnderThePointer) {
  HeadlessRuntime<Counter, AppMessage> app(counter_application(), {300, 200});
  app.move_to({30, 43});
  EXPECT_EQ(app.cursor_kind(), CursorKind::PointingHand);
  // This point lies inside the window but outside the 110 by 63 frame, so no widget claims the
  // cursor.
  app.move_to({250, 150});
  EXPECT_EQ(app.cursor_kind(), CursorKind::Default);
}

TEST(CounterProgram, ResizeLaysOutAgainAndIsDeliveredAsAnEvent) {
  HeadlessRuntime<Counter, AppMessage> app(counter_application(), {300, 200});
  // A frame is drawn before the resize, so the check for a wanted frame below does not run on a
  // program that has yet to draw.
  app.draw();
  app.resize({640, 480}, 1.5f);
  EXPECT_EQ(app.runtime().size(), (Size{640, 480}));
  EXPECT_FLOAT_EQ(app.runtime().scale(), 1.5f);
  EXPECT_TRUE(app.runtime().wants_frame());
}

}  // namespace
}  // namespace toolkit
