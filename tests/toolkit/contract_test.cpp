// The public headers compile together, and the element plumbing maps messages through a widget.

#include <gtest/gtest.h>

#include <string>

#include "toolkit/font.h"
#include "toolkit/geometry.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/input/click.h"
#include "toolkit/input/clock.h"
#include "toolkit/input/cursor_kind.h"
#include "toolkit/input/events.h"
#include "toolkit/input/keys.h"
#include "toolkit/layout_types.h"
#include "toolkit/paint/color.h"
#include "toolkit/paint/draw_context.h"
#include "toolkit/paint/draw_frame.h"
#include "toolkit/paint/looks.h"
#include "toolkit/paint/painter.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/paint/shape_cache.h"
#include "toolkit/paint/shape_path.h"
#include "toolkit/runtime/application.h"
#include "toolkit/runtime/element.h"
#include "toolkit/runtime/event_shell.h"
#include "toolkit/runtime/operation.h"
#include "toolkit/runtime/popup.h"
#include "toolkit/runtime/state_tree.h"
#include "toolkit/runtime/subscription.h"
#include "toolkit/runtime/task.h"
#include "toolkit/runtime/widget.h"
#include "toolkit/runtime/widget_id.h"
#include "toolkit/runtime/window_program.h"

namespace toolkit {
namespace {

// The numbers other code and descriptions rely on.
static_assert(Modifiers::shift_bit == 4 && Modifiers::ctrl_bit == 0x20 && Modifiers::alt_bit == 0x100);
// CursorKind numbers are checked one by one instead of as a run, so an enumerator added or moved
// ahead of a listed one shifts its value and stops the build here, before any test runs.
static_assert(static_cast<int>(CursorKind::Default) == 0 && static_cast<int>(CursorKind::PointingHand) == 5 &&
              static_cast<int>(CursorKind::Crosshair) == 9 && static_cast<int>(CursorKind::Grab) == 16 &&
              static_cast<int>(CursorKind::Grabbing) == 17 && static_cast<int>(CursorKind::ResizeVertical) == 19);
// Fill and FillPortion hold separate numbers, although a row shares out space as if a fill were
// portion 1. Swapping the two compiles elsewhere but fails here.
static_assert(static_cast<int>(LengthRule::Kind::Fill) == 0 && static_cast<int>(LengthRule::Kind::FillPortion) == 1 &&
              static_cast<int>(LengthRule::Kind::Shrink) == 2 && static_cast<int>(LengthRule::Kind::Fixed) == 3);
// The four statuses are pinned as 0 to 3, so a reordering shows up at compile time.
static_assert(static_cast<int>(ControlStatus::Active) == 0 && static_cast<int>(ControlStatus::Hovered) == 1 &&
              static_cast<int>(ControlStatus::Pressed) == 2 && static_cast<int>(ControlStatus::Disabled) == 3);

TEST(ToolkitContract, EmptyLooksAreTransparentAndZero) {
  // A const object without an initialiser compiles only if the type sets up its own members, so
  // this line depends on BoxLook's defaults as much as the expectations below do.
  const BoxLook box;
  EXPECT_FALSE(box.text_color.has_value());
  EXPECT_FALSE(box.background.has_value());
  EXPECT_EQ(box.border, (Border{Color::transparent(), 0, {0, 0, 0, 0}}));
  EXPECT_EQ(box.shadow, (Shadow{Color::transparent(), 0, 0, 0}));
  // A button's look starts with black text, whereas a box's text colour starts out unset.
  EXPECT_EQ(ButtonLook{}.text_color, Color::black());
}

TEST(ToolkitContract, RectHelpers) {
  const Rect r{10, 20, 30, 40};
  // The near edges are inside: x 10 and y 20 count, while x 40, which is 10 + 30, does not.
  EXPECT_TRUE(r.contains({10, 20}));
  EXPECT_FALSE(r.contains({40, 20}));  // the far edges belong to the neighbour
  // Padding is ordered top, right, bottom, left. The left 4 and top 1 move the origin to 14, 21;
  // the width loses 4 + 2 and the height 1 + 3, leaving 24 by 36.
  EXPECT_EQ(r.inset(Padding{1, 2, 3, 4}), (Rect{14, 21, 24, 36}));
  // An inset larger than the rectangle still moves the origin by the full 100, but the size stops
  // at zero instead of going to 30 - 200.
  EXPECT_EQ(r.inset(100), (Rect{110, 120, 0, 0}));
  // Growing by 2 moves the origin back by 2 and adds 4 to each dimension.
  EXPECT_EQ(r.grown(2), (Rect{8, 18, 34, 44}));
}

// Publishes its number on every press.
class Pressable final : public Widget<int> {
 public:
  explicit Pressable(int number) : number_(number) {}
  SizeRules size_rule() const override { return {LengthRule::fixed(10), LengthRule::fixed(10)}; }
  // The box is the same 10 by 10 whatever limits are passed in.
  LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits&) override { return {{0, 0, 10, 10}, {}}; }
  void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
  // Neither the box nor the cursor is consulted, so a press publishes even with an empty layout
  // and no pointer position.
  void handle_event(StateTree&, const Event& event, const LayoutBox&, const Cursor&, EventShell<int>& shell) override {
    if (std::holds_alternative<MousePressed>(event)) {
      shell.publish(number_);
      // Capturing sets a status next to the published message, so a mapping wrapper has to carry
      // both to the outer shell.
      shell.capture();
    }
  }

 private:
  int number_;
};

TEST(ToolkitContract, MappedElementRepublishesMappedMessagesAndKeepsTheCapture) {
  // The inner widget speaks int and the outer element std::string; 7 becomes "n7" on the way out.
  Element<std::string> element = Element<int>(Pressable(7)).map([](int n) { return "n" + std::to_string(n); });
  // The state tree is built from the mapped widget, the same one that receives the event below.
  StateTree node = make_state_tree(element.widget());
  std::vector<std::string> published;
  ShellSignals signals;
  // The shell writes its messages into published, which is therefore declared first and inspected
  // afterwards.
  EventShell<std::string> shell(published, signals);
  // An empty layout box and an unavailable cursor are enough here, because Pressable looks only at
  // the kind of event.
  element.widget().handle_event(node, MousePressed{}, {}, Cursor::unavailable(), shell);
  EXPECT_EQ(published, std::vector<std::string>{"n7"});
  EXPECT_EQ(shell.status(), EventStatus::Captured);
}

TEST(ToolkitContract, SubscriptionMapsFilterValues) {
  // An event source has two stages: the filter turns an event into an optional value, and the
  // second function turns that value into a message. An empty optional drops the event.
  auto sub = Subscription<int>::events(RawEventFilter<bool>([](const Event& e, EventStatus) -> std::optional<bool> {
                                         if (std::holds_alternative<ChangeTick>(e)) return true;
                                         return std::nullopt;
                                       }),
                                       [](bool) { return 3; });
  // The map is applied to a moved-from subscription, so sub is not used again after this line.
  auto mapped = std::move(sub).map([](int n) { return n * 2; });
  ASSERT_EQ(mapped.sources().size(), 1u);
  // A tick passes the filter as true, becomes 3 in the second stage and 6 through the map.
  EXPECT_EQ(mapped.sources()[0].filter(ChangeTick{}, EventStatus::Ignored), std::optional<int>(6));
  // An event the filter rejects stays empty through both later functions, so no message is made up
  // for it.
  EXPECT_EQ(mapped.sources()[0].filter(WindowUnfocused{}, EventStatus::Ignored), std::nullopt);
}

// A plain function can serve as a filter too. It ignores the status, so a tick passes whether or
// not a widget captured it.
std::optional<bool> tick_filter(const Event& event, EventStatus) {
  if (std::holds_alternative<ChangeTick>(event)) return true;
  return std::nullopt;
}

TEST(ToolkitContract, AFilterFunctionAndAMapMakeAnEventSource) {
  // The filter's value type is spelled out as bool here, where the test above wraps its lambda in
  // a RawEventFilter<bool>.
  const auto sub = Subscription<int>::events<bool>(tick_filter, [](bool) { return 1; });
  ASSERT_EQ(sub.sources().size(), 1u);
  EXPECT_EQ(sub.sources()[0].filter(ChangeTick{}, EventStatus::Captured), std::optional<int>(1));
  // Batching joins the source lists of its parts, so two empty subscriptions give an empty list,
  // not two blank sources.
  EXPECT_TRUE(Subscription<int>::batch({Subscription<int>::none(), Subscription<int>::none()}).sources().empty());
}

}  // namespace
}  // namespace toolkit
