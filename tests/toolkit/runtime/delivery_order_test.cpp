// The order of a batch: widgets before filters, filters see what widgets captured, siblings still get a
// captured event; subscriptions follow the state; timers fire once; focus tasks; redraws without rebuilds;
// updates that keep the view; the keys a program takes; drags end outside the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "tests/toolkit/support/test_widgets.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"

namespace toolkit {
namespace {

using testing::Record;
using Msg = std::string;

// These tests run small programs in a HeadlessRuntime and read the outcome from the state, the
// runtime's counters or the recording widgets. An event goes to the widgets first and then, with
// its capture status, to the filters of the current subscription; both can produce messages. After
// the batch, update appends each message to `seen` and returns a task, which may move the focus or
// say how much of the view must be renewed. The subscription is then taken from the new state, so
// it decides what the next batch can hear. Most programs come from probe_application, and a test
// supplies only the parts it is about.
struct Probe {
  std::vector<std::string> seen;
  bool listening = false;
  std::optional<TimePoint> timer;
};

// T cannot be deduced from a lambda through std::function, so callers name it, as in on<Msg>(...),
// and the lambda converts to the filter type here.
template <class T>
RawEventFilter<T> on(std::function<std::optional<T>(const Event&, EventStatus)> filter) {
  return filter;
}

// A program whose update records every message; its view and subscription come from the test.
Application<Probe, Msg> probe_application(std::function<Element<Msg>(const Probe&)> view,
                                          std::function<Subscription<Msg>(const Probe&)> subscription,
                                          std::function<Task<Msg>(Probe&, const Msg&)> react = nullptr) {
  return {
      [] { return std::pair{Probe{}, Task<Msg>::none()}; },
      [react](Probe& state, Msg message) {
        // The message is recorded before `react` runs, so it counts even when the reaction does
        // nothing or is absent.
        state.seen.push_back(message);
        // An empty std::function throws when called, so a program without a reaction gets the none
        // task instead. That task still lets the view be rebuilt; only keep_view and redraw avoid
        // it.
        return react ? react(state, message) : Task<Msg>::none();
      },
      std::move(view),
      std::move(subscription),
  };
}

// Turns each mouse press into a message that tells whether a widget had captured it by the time
// the filter ran. Other events give nullopt and so no message, which keeps moves and releases out
// of `seen`.
Subscription<Msg> press_filter() {
  return Subscription<Msg>::events(on<Msg>([](const Event& e, EventStatus status) -> std::optional<Msg> {
                                     if (!std::holds_alternative<MousePressed>(e)) return std::nullopt;
                                     return status == EventStatus::Captured ? "filter:captured" : "filter:ignored";
                                   }),
                                   [](Msg m) { return m; });
}

TEST(DeliveryOrder, WidgetsComeBeforeFiltersAndFiltersSeeTheCapture) {
  // The records are shared with the widgets, so the test can still read them after the view has
  // been rebuilt and the widgets replaced. The view lambda captures them by reference, so they are
  // declared before the runtime and outlive it.
  auto first = std::make_shared<Record>();
  auto second = std::make_shared<Record>();
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [&](const Probe&) -> Element<Msg> {
        // The two 50 by 50 recorders stand side by side: x = 10 is over the first and x = 70 over
        // the second. Only the first has a message to publish.
        return HStack<Msg>()
            .push(testing::PressRecorder<Msg>({50, 50}, first, Msg("widget")))
            .push(testing::PressRecorder<Msg>({50, 50}, second));
      },
      [](const Probe&) { return press_filter(); }));
  app.move_to({10, 10});
  app.press();
  EXPECT_EQ(app.state().seen, (std::vector<std::string>{"widget", "filter:captured"}));
  // The later sibling received the captured press too, with the same global cursor.
  EXPECT_EQ(second->presses, 1);
  // `presses` counts the presses delivered and `presses_over` those with the cursor over the
  // widget, so a press on the sibling raises only the former.
  EXPECT_EQ(second->presses_over, 0);
  EXPECT_EQ(second->cursors.back(), Cursor::at({10, 10}));
  app.move_to({70, 10});
  app.press();
  // The second recorder was given no message, so a press over it stays uncaptured and the filter
  // reports it as ignored.
  EXPECT_EQ(app.state().seen.back(), "filter:ignored");
  EXPECT_EQ(second->presses_over, 1);
}

TEST(DeliveryOrder, MessagesOfABatchAreUpdatedInOrderAfterAllEvents) {
  auto record = std::make_shared<Record>();
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [&](const Probe&) -> Element<Msg> { return testing::PressRecorder<Msg>({50, 50}, record, Msg("widget")); },
      [](const Probe&) { return press_filter(); }));
  const std::size_t builds = app.runtime().view_builds();
  // The move comes first in the same batch, so both presses already find the cursor over the
  // recorder. Each press gives the widget's message and then the filter's, four in all, and the
  // release between them gives none.
  app.send_batch({MouseMoved{{5, 5}}, MousePressed{}, MouseReleased{}, MousePressed{}});
  EXPECT_EQ(app.state().seen, (std::vector<std::string>{"widget", "filter:captured", "widget", "filter:captured"}));
  EXPECT_EQ(app.runtime().view_builds(), builds + 1);  // one rebuild per batch
}

TEST(DeliveryOrder, SubscriptionFollowsTheStateAfterEachUpdate) {
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [](const Probe&) -> Element<Msg> { return Spacer<Msg>::fixed({1, 1}); },
      [](const Probe& state) {
        // This part is there in either state; without it the program could not hear the tick that
        // switches listening on again.
        auto toggle = Subscription<Msg>::events(on<Msg>([](const Event& e, EventStatus) -> std::optional<Msg> {
                                                  if (std::holds_alternative<ChangeTick>(e)) return "toggle";
                                                  return std::nullopt;
                                                }),
                                                [](Msg m) { return m; });
        // The filter for the lost focus exists only while `listening` is set, so whether its
        // message arrives shows which subscription was in force.
        auto unfocused = state.listening ? Subscription<Msg>::events(
                                               on<Msg>([](const Event& e, EventStatus) -> std::optional<Msg> {
                                                 if (std::holds_alternative<WindowUnfocused>(e)) return "unfocused";
                                                 return std::nullopt;
                                               }),
                                               [](Msg m) { return m; })
                                         : Subscription<Msg>::none();
        return Subscription<Msg>::batch({std::move(toggle), std::move(unfocused)});
      },
      [](Probe& state, const Msg& message) {
        if (message == "toggle") state.listening = !state.listening;
        return Task<Msg>::none();
      }));
  // Of three lost focuses only the middle one is heard: the first comes before any toggle, the
  // second after listening went on, and the third after the next tick turned it off.
  app.unfocus_window();
  EXPECT_TRUE(app.state().seen.empty());
  app.change_tick();
  app.unfocus_window();
  app.change_tick();
  app.unfocus_window();
  EXPECT_EQ(app.state().seen, (std::vector<std::string>{"toggle", "unfocused", "toggle"}));
}

TEST(DeliveryOrder, AResizeReachesTheFiltersWithItsLogicalSize) {
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [](const Probe&) -> Element<Msg> { return Spacer<Msg>::fixed({1, 1}); },
      [](const Probe&) {
        return Subscription<Msg>::events(on<Msg>([](const Event& e, EventStatus) -> std::optional<Msg> {
                                           const auto* resized = std::get_if<WindowResized>(&e);
                                           if (!resized) return std::nullopt;
                                           // The casts drop the fraction so that the text reads
                                           // 450x290 and not the long decimal form std::to_string
                                           // gives a float.
                                           return std::to_string(static_cast<int>(resized->size.width)) + "x" +
                                                  std::to_string(static_cast<int>(resized->size.height));
                                         }),
                                         [](Msg m) { return m; });
      }));
  // The scale of 2 must leave the reported size alone: a filter that saw 900x580 would have been
  // given device pixels.
  app.resize({450, 290}, 2.0f);
  EXPECT_EQ(app.state().seen, std::vector<std::string>{"450x290"});
}

TEST(DeliveryOrder, ATimedRedrawBecomesTheNextDeadline) {
  // A widget that does nothing but answer a tick with a request for a redraw 16 ms later. It takes
  // the time from the shell, so the fake clock decides the deadline.
  class Animated final : public Widget<Msg> {
   public:
    SizeRules size_rule() const override { return {}; }
    LayoutBox layout(StateTree&, const LayoutContext&, const SizeLimits&) override { return {}; }
    void draw(StateTree&, Painter&, const DrawContext&, const LayoutBox&, const Cursor&) const override {}
    void handle_event(StateTree&, const Event& event, const LayoutBox&, const Cursor&, EventShell<Msg>& shell) override {
      if (std::holds_alternative<ChangeTick>(event)) shell.request_redraw_at(shell.now() + std::chrono::milliseconds(16));
    }
  };
  HeadlessRuntime<Probe, Msg> app(probe_application([](const Probe&) -> Element<Msg> { return Animated(); },
                                                    [](const Probe&) { return Subscription<Msg>::none(); }));
  // Drawing settles the frame a new runtime wants, so a frame wanted later can come only from the
  // widget's request.
  app.draw();
  app.change_tick();
  // A request for a later time is not a wanted frame yet. It waits as the next deadline, and when
  // the clock gets there it turns into a wanted frame and the deadline is gone.
  EXPECT_FALSE(app.runtime().wants_frame());
  EXPECT_EQ(app.runtime().next_deadline(), std::optional<TimePoint>(FakeClock::start() + std::chrono::milliseconds(16)));
  app.advance(std::chrono::milliseconds(16));
  EXPECT_TRUE(app.runtime().wants_frame());
  EXPECT_EQ(app.runtime().next_deadline(), std::nullopt);
}

TEST(DeliveryOrder, ATimerFiresOnceAtItsDeadline) {
  const TimePoint deadline = FakeClock::start() + std::chrono::seconds(1);
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [](const Probe&) -> Element<Msg> { return Spacer<Msg>::fixed({1, 1}); },
      [=](const Probe&) { return Subscription<Msg>::timer_at(deadline, "timer"); }));
  EXPECT_EQ(app.runtime().next_deadline(), std::optional<TimePoint>(deadline));
  // One millisecond short of the deadline nothing may fire; the next step lands exactly on it, and
  // that is enough.
  app.advance(std::chrono::milliseconds(999));
  EXPECT_TRUE(app.state().seen.empty());
  app.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(app.state().seen, std::vector<std::string>{"timer"});
  // The subscription is asked for again after the timer's update and names the same deadline, now
  // in the past. It must neither fire again nor stay as a deadline, or the runtime would keep
  // waking for it.
  EXPECT_EQ(app.runtime().next_deadline(), std::nullopt);
  // More time and another tick give a spent timer two chances to fire again; the count of one
  // shows it took neither.
  app.advance(std::chrono::seconds(5));
  app.change_tick();
  EXPECT_EQ(app.state().seen.size(), 1u);
}

TEST(DeliveryOrder, TheFocusTaskFocusesOneWidgetAndUnfocusesTheRest) {
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [](const Probe&) -> Element<Msg> {
        return VStack<Msg>()
            .push(testing::FocusField<Msg>({"a"}))
            .push(testing::FocusField<Msg>({"b"}))
            .push(testing::FocusField<Msg>({"c"}));
      },
      [](const Probe&) {
        // The text of a key is also the id to focus: pressing b publishes "b", and the reaction
        // returns a focus task for the field with that id.
        return Subscription<Msg>::events(on<Msg>([](const Event& e, EventStatus) -> std::optional<Msg> {
                                           if (const auto* key = std::get_if<KeyPressed>(&e)) return key->text;
                                           return std::nullopt;
                                         }),
                                         [](Msg m) { return m; });
      },
      [](Probe&, const Msg& message) { return Task<Msg>::focus({message}); }));
  const auto focus_of = [&] {
    std::vector<std::string> texts;
    // The description is kept in a local because find_kind returns pointers into it, which would
    // dangle if it were a temporary.
    const Description description = app.describe();
    // The first text of a field says whether it has the focus, and the fields come in the order of
    // the stack: a, b, c.
    for (const Description* field : description.find_kind("Field")) texts.push_back(field->facts.texts[0]);
    return texts;
  };
  EXPECT_FALSE(app.runtime().text_input_focused());
  app.key_press(LogicalKey::of("b"), PhysicalKey::KeyB, "b");
  EXPECT_EQ(focus_of(), (std::vector<std::string>{"unfocused", "focused", "unfocused"}));
  EXPECT_TRUE(app.runtime().text_input_focused());
  app.key_press(LogicalKey::of("a"), PhysicalKey::KeyA, "a");
  EXPECT_EQ(focus_of(), (std::vector<std::string>{"focused", "unfocused", "unfocused"}));
  app.key_press(LogicalKey::of("z"), PhysicalKey::KeyZ, "z");  // no such id: everything loses the focus
  EXPECT_EQ(focus_of(), (std::vector<std::string>{"unfocused", "unfocused", "unfocused"}));
  EXPECT_FALSE(app.runtime().text_input_focused());
}

TEST(DeliveryOrder, ARedrawRequestAloneRebuildsNothing) {
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [](const Probe&) -> Element<Msg> { return testing::PushButton<Msg>("+", "pressed", {40, 20}); },
      [](const Probe&) { return Subscription<Msg>::none(); }));
  // The first frame is drawn before anything is measured, so that wants_frame starts out false and
  // the hover alone can set it.
  app.draw();
  EXPECT_FALSE(app.runtime().wants_frame());
  const std::size_t builds = app.runtime().view_builds();
  app.move_to({10, 10});  // hover: the button asks for a redraw
  EXPECT_TRUE(app.runtime().wants_frame());
  EXPECT_EQ(app.runtime().redraw_requests(), 1u);
  EXPECT_EQ(app.runtime().view_builds(), builds);
  // The new look appears although the view was not built again: the hover lives in the widget's
  // state, which draw reads. Drawing also uses up the wanted frame.
  EXPECT_EQ(app.draw().quads_of(testing::hovered_button_color).size(), 1u);
  app.move_to({11, 10});  // no change of look: no request
  EXPECT_EQ(app.runtime().redraw_requests(), 1u);
  EXPECT_FALSE(app.runtime().wants_frame());
}

TEST(DeliveryOrder, ADragEndsWhereverTheReleaseHappens) {
  auto record = std::make_shared<Record>();
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [&](const Probe&) -> Element<Msg> {
        return HStack<Msg>()
            .push(testing::DragProbe<Msg>(40, [](int n) { return "move " + std::to_string(n); }))
            .push(testing::PressRecorder<Msg>({10, 10}, record));
      },
      [](const Probe&) { return Subscription<Msg>::none(); }));
  app.move_to({10, 10});
  app.press();
  app.leave();  // the pointer left the window with the button held: the cursor stays known
  EXPECT_EQ(app.runtime().cursor(), Cursor::at({10, 10}));
  // Both coordinates lie outside the window, and x is negative. The held button keeps the drag
  // going, so the probe still turns the move into a message.
  app.move_to({-30, 500});
  EXPECT_EQ(app.state().seen.back(), "move 1");
  app.release();
  EXPECT_EQ(app.cursor_kind(), CursorKind::Grab);  // the drag ended
  // While the button was held the position stayed known even outside. Once it is released there,
  // nothing keeps the cursor, so it becomes unavailable, but only after the widgets got the
  // release.
  EXPECT_FALSE(app.runtime().cursor().available());
  EXPECT_EQ(record->cursors.back(), Cursor::at({-30, 500}));  // the release was delivered with the position
  app.move_to({-31, 500});
  // Only the move during the drag published a message. The press, the release and this last move
  // added none, so a drag still running would show up as a second entry.
  EXPECT_EQ(app.state().seen.size(), 1u);
}

}  // namespace
}  // namespace toolkit

namespace toolkit {
namespace {

TEST(Containers, CursorKindIsTheGreatestAnyChildAsks) {
  using M = int;
  Element<M> row = HStack<M>()
                       .push(testing::PushButton<M>("b", 1, {20, 20}))
                       .push(testing::DragProbe<M>(20, [](int n) { return n; }));
  // The state tree is made from the widget before layout, and the same tree goes to cursor_kind
  // afterwards, since both walk the children along with their state.
  StateTree node = make_state_tree(row.widget());
  MonospaceTextMeasure measure;
  const LayoutBox box = to_window_coordinates(row.widget().layout(node, {measure}, SizeLimits::loose({100, 100})));
  // Over the button: PointingHand (5) from it, Grab (16) from the probe, which always asks.
  EXPECT_EQ(row.widget().cursor_kind(node, box, Cursor::at({5, 5})), CursorKind::Grab);
  // With no child to ask, the greatest kind starts and ends at Default, and an empty box is
  // enough.
  Element<M> empty = HStack<M>();
  StateTree empty_node = make_state_tree(empty.widget());
  EXPECT_EQ(empty.widget().cursor_kind(empty_node, {}, Cursor::at({5, 5})), CursorKind::Default);
}

TEST(Tasks, ABatchRunsItsTasksInOrder) {
  using M = std::string;
  HeadlessRuntime<Probe, M> app(probe_application(
      [](const Probe&) -> Element<M> {
        return VStack<M>().push(testing::FocusField<M>({"a"})).push(testing::FocusField<M>({"b"}));
      },
      [](const Probe&) {
        return Subscription<M>::events(on<M>([](const Event& e, EventStatus) -> std::optional<M> {
                                         if (std::holds_alternative<ChangeTick>(e)) return "go";
                                         return std::nullopt;
                                       }),
                                       [](M m) { return m; });
      },
      [](Probe&, const M&) {
        // The focus ends on b only if a was focused first, so the final state proves the order.
        // The none between them must not stop the rest.
        return Task<M>::batch({Task<M>::focus({"a"}), Task<M>::none(), Task<M>::focus({"b"})});
      }));
  app.change_tick();
  const Description description = app.describe();
  const auto fields = description.find_kind("Field");
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0]->facts.texts[0], "unfocused");
  EXPECT_EQ(fields[1]->facts.texts[0], "focused");
  EXPECT_TRUE(Task<M>::none().is_none());
}

// Ticks say what their update did to the view: a keep costs nothing, a redraw only a frame; in a batch
// the strongest wins.
TEST(DeliveryOrder, UpdatesThatKeepTheViewRebuildNothingAndARedrawOnlyDraws) {
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [](const Probe&) -> Element<Msg> { return Spacer<Msg>::fixed({10, 10}); },
      [](const Probe&) {
        return Subscription<Msg>::events(on<Msg>([](const Event& e, EventStatus) -> std::optional<Msg> {
                                           if (std::holds_alternative<ChangeTick>(e)) return "keep";
                                           if (std::holds_alternative<WindowUnfocused>(e)) return "redraw";
                                           if (std::holds_alternative<MouseLeft>(e)) return "other";
                                           return std::nullopt;
                                         }),
                                         [](Msg m) { return m; });
      },
      [](Probe&, const Msg& message) {
        // A batch made only of keeps has to count as a keep itself; if wrapping them lost that,
        // the tick would rebuild the view.
        if (message == "keep") return Task<Msg>::batch({Task<Msg>::keep_view(), Task<Msg>::keep_view()});
        // The none task makes no promise about the view, so its update leads to a rebuild. It
        // stands for the strongest of the three effects.
        return message == "redraw" ? Task<Msg>::redraw() : Task<Msg>::none();
      }));
  app.draw();
  const std::size_t builds = app.runtime().view_builds();
  app.change_tick();
  EXPECT_EQ(app.runtime().view_builds(), builds);
  EXPECT_FALSE(app.runtime().wants_frame());
  // Keep and redraw together give a frame without a rebuild: the redraw wins over the keep, but
  // does not grow into more.
  app.send_batch({ChangeTick{}, WindowUnfocused{}});
  EXPECT_EQ(app.runtime().view_builds(), builds);
  EXPECT_TRUE(app.runtime().wants_frame());
  // A single update without a promise is enough to rebuild, whatever the others in the batch said,
  // and the batch still rebuilds only once.
  app.send_batch({ChangeTick{}, MouseLeft{}});
  EXPECT_EQ(app.runtime().view_builds(), builds + 1);
  // One message from the lone tick and two from each batch make five, so an update that keeps the
  // view still runs and is recorded.
  EXPECT_EQ(app.state().seen.size(), 5u);
}

// A tick brings a widget nothing new: it reaches the widgets only after an event one of them answered
// or a new tree, and the filters always.
TEST(DeliveryOrder, ATickReachesTheWidgetsOnlyWhenSomethingMayHaveChangedAndTheFiltersAlways) {
  auto record = std::make_shared<Record>();
  // The reaction keeps the view on a tick. Otherwise each tick would build a new tree, and the
  // next one would have a reason to reach the widgets again.
  HeadlessRuntime<Probe, Msg> app(probe_application(
      [&](const Probe&) -> Element<Msg> { return testing::PressRecorder<Msg>({50, 50}, record, Msg("press")); },
      [](const Probe&) {
        return Subscription<Msg>::events(on<Msg>([](const Event& e, EventStatus) -> std::optional<Msg> {
                                           if (std::holds_alternative<ChangeTick>(e)) return "tick";
                                           return std::nullopt;
                                         }),
                                         [](Msg m) { return m; });
      },
      [](Probe&, const Msg& message) { return message == "tick" ? Task<Msg>::keep_view() : Task<Msg>::none(); }));
  app.move_to({10, 10});  // seen, not answered: the widgets are settled
  int seen = record->events;
  app.change_tick();
  app.change_tick();
  // Neither tick reached the recorder, yet both were published by the filter, as the final count
  // shows.
  EXPECT_EQ(record->events, seen);
  app.press();  // answered (published and captured), and its update builds a new tree
  // The count is taken anew after the press, so that only the ticks that follow are measured.
  seen = record->events;
  app.change_tick();
  EXPECT_EQ(record->events, seen + 1);
  app.change_tick();  // the last tick was not answered
  EXPECT_EQ(record->events, seen + 1);
  const auto ticks = std::count(app.state().seen.begin(), app.state().seen.end(), "tick");
  // Two ticks before the press and two after it: the filter heard all four, the widget only one.
  EXPECT_EQ(ticks, 4);
}

TEST(DeliveryOrder, AProgramTakesEveryKeyWhileAFieldHasTheFocusElseTheKeysItsSourcesName) {
  using M = std::string;
  // The subscription lambda refers to this array, so it is declared before the runtime and
  // outlives it.
  constexpr std::array<NamedKey, 1> escape = {NamedKey::Escape};
  HeadlessRuntime<Probe, M> app(probe_application(
      [](const Probe&) -> Element<M> { return testing::FocusField<M>({"a"}); },
      [&](const Probe&) { return Subscription<M>::batch({press_filter(), Subscription<M>::keys(escape)}); },
      [](Probe&, const M&) { return Task<M>::focus({"a"}); }));
  const KeyPressed space{LogicalKey::of(NamedKey::Space), PhysicalKey::Space, {}, false, " "};
  const KeyPressed esc{LogicalKey::of(NamedKey::Escape), PhysicalKey::Escape, {}, false, ""};
  const KeyPressed letter{LogicalKey::of("x"), PhysicalKey::KeyX, {}, false, "x"};
  EXPECT_TRUE(app.runtime().key_interest().takes(esc));
  // The press filter listens to events but names no keys, so before the focus only Escape is
  // taken, through the keys source.
  EXPECT_FALSE(app.runtime().key_interest().takes(space));
  EXPECT_FALSE(app.runtime().key_interest().takes(letter));
  app.move_to({1, 1});
  // The press filter publishes a message whether or not the field captures the press, so the
  // update runs either way and its task gives the field the focus.
  app.press();  // the update focuses the field
  // With a field focused, keys that no source names are taken too, since they may be typed text.
  EXPECT_TRUE(app.runtime().key_interest().takes(space));
  EXPECT_TRUE(app.runtime().key_interest().takes(letter));
}

}  // namespace
}  // namespace toolkit
