// Popups take events first; beneath an interactive popup the tree sees no cursor and no press.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/toolkit/support/test_widgets.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/stack.h"

namespace toolkit {
namespace {

using testing::Record;
using Msg = std::string;

// The update appends every message in arrival order, so a test that compares the whole vector also
// catches an extra message.
struct Picks {
  std::vector<std::string> seen;
};

// A 100 × 20 menu field over a 100 × 100 recorder: the open list (3 rows of 20) covers the recorder's top.
Application<Picks, Msg> menu_application(std::shared_ptr<Record> beneath) {
  // The recorder is captured by shared pointer, because the view makes a new PressRecorder at each
  // build while the test keeps reading the same Record.
  return {
      [] { return std::pair{Picks{}, Task<Msg>::none()}; },
      [](Picks& state, Msg message) {
        state.seen.push_back(std::move(message));
        return Task<Msg>::none();
      },
      [beneath](const Picks&) -> Element<Msg> {
        // The field takes y 0 to 20 and the recorder y 20 to 120, so the open list at y 20 to 80
        // leaves the recorder's last 40 pixels uncovered.
        return VStack<Msg>()
            .push(testing::MenuField<Msg>({100, 20}, {"one", "two", "three"},
                                          [](int row) { return "picked " + std::to_string(row); }))
            .push(testing::PressRecorder<Msg>({100, 100}, beneath, Msg("beneath pressed")));
      },
      [](const Picks&) { return Subscription<Msg>::none(); },
  };
}

TEST(PopupLayer, AClickOnARowReachesThePopupOnly) {
  auto beneath = std::make_shared<Record>();
  HeadlessRuntime<Picks, Msg> app(menu_application(beneath), {300, 300});
  app.click_at({50, 10});  // opens the list
  // Both baselines are taken after the opening click, since the recorder counts events wherever
  // the cursor is.
  const int events_before = beneath->events;
  const int presses_before = beneath->presses;
  // The list starts at y 20, so y 50 gives (50 - 20) / 20 = 1.5, which truncates to row 1.
  app.move_to({50, 50});  // over row 1 of the list, above the recorder
  EXPECT_EQ(beneath->cursors.back(), Cursor::unavailable());
  EXPECT_EQ(app.cursor_kind(), CursorKind::PointingHand);
  app.press();
  // The row publishes on the press, so the message is there before any release.
  EXPECT_EQ(app.state().seen, std::vector<std::string>{"picked 1"});
  EXPECT_EQ(beneath->presses, presses_before);  // the press never reached the tree
  EXPECT_EQ(beneath->events, events_before + 1);  // only the move, without a cursor
  app.release();
  // No move came in between: the cursor is where it was, and the recorder sees it again because
  // the press closed the list.
  EXPECT_EQ(beneath->cursors.back(), Cursor::at({50, 50}));  // the list closed
}

TEST(PopupLayer, DescriptionListsAnOpenPopupsContentWithItsMessages) {
  auto beneath = std::make_shared<Record>();
  HeadlessRuntime<Picks, Msg> app(menu_application(beneath), {300, 300});
  EXPECT_TRUE(app.describe().find_kind("Popup").empty());
  app.click_at({50, 10});
  const Description description = app.describe();
  ASSERT_EQ(description.find_kind("Popup").size(), 1u);
  // The list hangs from the field's bottom at y 20 and is 3 × 20 = 60 high.
  EXPECT_EQ(description.find_kind("Popup")[0]->facts.bounds, (Rect{0, 20, 100, 60}));
  const Description* row = description.find_text("two");
  ASSERT_NE(row, nullptr);
  // Row 1 starts one row height below the list's top: 20 + 20 = 40.
  EXPECT_EQ(row->facts.bounds, (Rect{0, 40, 100, 20}));
  // Describing calls the row's pick function to fill in its message, so the message can be read
  // without a press.
  EXPECT_EQ(message_of<Msg>(*row), Msg("picked 1"));
}

TEST(PopupLayer, IsDrawnAboveTheTree) {
  auto beneath = std::make_shared<Record>();
  HeadlessRuntime<Picks, Msg> app(menu_application(beneath), {300, 300});
  app.click_at({50, 10});
  const RecordingPainter& painter = app.draw();
  ASSERT_FALSE(painter.calls().empty());
  // The list paints a single quad and no text, so the last call must be that quad; get_if gives
  // null for another kind of call.
  const auto* last = std::get_if<RecordingPainter::QuadCall>(&painter.calls().back());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->quad.bounds, (Rect{0, 20, 100, 60}));
}

TEST(PopupLayer, OutsideThePopupTheTreeSeesTheCursorAndThePress) {
  auto beneath = std::make_shared<Record>();
  HeadlessRuntime<Picks, Msg> app(menu_application(beneath), {300, 300});
  app.click_at({50, 10});
  // Here y 110 is past the list's bottom at 80 and still inside the recorder, which ends at 120.
  app.move_to({50, 110});  // below the list, on the recorder
  EXPECT_EQ(beneath->cursors.back(), Cursor::at({50, 110}));
  app.press();
  EXPECT_EQ(app.state().seen, std::vector<std::string>{"beneath pressed"});
}

TEST(PopupLayer, ATipTakesNoEventsAndHidesNothing) {
  auto beneath = std::make_shared<Record>();
  HeadlessRuntime<Picks, Msg> app(
      {
          [] { return std::pair{Picks{}, Task<Msg>::none()}; },
          [](Picks& state, Msg message) {
            state.seen.push_back(std::move(message));
            return Task<Msg>::none();
          },
          [beneath](const Picks&) -> Element<Msg> {
            // TipShower is 10 high, so the recorder spans y 10 to 110 and the tip covers exactly
            // its upper half.
            return VStack<Msg>()
                .push(testing::TipShower<Msg>({0, 10, 100, 50}))
                .push(testing::PressRecorder<Msg>({100, 100}, beneath, Msg("beneath pressed")));
          },
          [](const Picks&) { return Subscription<Msg>::none(); },
      },
      {300, 300});
  app.move_to({50, 30});
  EXPECT_EQ(beneath->cursors.back(), Cursor::at({50, 30}));
  app.press();
  // The tip would publish a message of its own for any event it got, so this equality also shows
  // that neither the move nor the press reached it.
  EXPECT_EQ(app.state().seen, std::vector<std::string>{"beneath pressed"});
  const auto* last = std::get_if<RecordingPainter::QuadCall>(&app.draw().calls().back());
  ASSERT_NE(last, nullptr);  // drawn above the tree all the same
  EXPECT_EQ(last->quad.bounds, (Rect{0, 10, 100, 50}));
}

}  // namespace
}  // namespace toolkit
