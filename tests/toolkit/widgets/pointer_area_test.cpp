/*
 * Checks which messages and cursors a PointerArea produces as the pointer enters, moves, presses
 * and leaves. The views are built from fixed-size squares, so each pointer position can be matched
 * to an area by hand. Nested areas show how content and the area around it share one event: a
 * press goes to the inner one, while a release can still reach the outer one.
 */
#include "toolkit/widgets/pointer_area.h"

#include <gtest/gtest.h>

#include <string>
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

Element<Msg> square(float side) {
  return BoxFrame<Msg>(TextLabel<Msg>("").size(10)).width(LengthRule::fixed(side)).height(LengthRule::fixed(side));
}

// Names the area in both messages, so the order of exits and enters between neighbours can be read
// from the update list.
PointerArea<Msg> area(const std::string& name, float side) {
  return PointerArea<Msg>(square(side)).on_enter("enter " + name).on_exit("exit " + name);
}

// Two 50 × 50 areas side by side at the window's top-left corner.
Element<Msg> neighbours(const Seen&) { return HStack<Msg>().push(area("a", 50)).push(area("b", 50)); }

TEST(PointerArea, EnterAndExitComeInPairsAcrossNeighbours) {
  WidgetRuntime app(widget_app(neighbours));
  // Area a covers x from 0 to 50 and b from 50 to 100. Moves inside one area (10 to 30, 60 to 90)
  // publish nothing; 120 lies past both, and 70 enters b anew.
  for (const Point p : {Point{10, 10}, Point{30, 10}, Point{60, 10}, Point{90, 10}, Point{120, 10}, Point{70, 10}}) {
    app.move_to(p);
  }
  EXPECT_EQ(app.updates(), (std::vector<Msg>{"enter a", "exit a", "enter b", "exit b", "enter b"}));
}

TEST(PointerArea, LeavingTheWindowCountsAsAnExit) {
  WidgetRuntime app(widget_app(neighbours));
  app.move_to({10, 10});
  app.leave();
  EXPECT_EQ(app.updates(), (std::vector<Msg>{"enter a", "exit a"}));
}

// A row with a grip that publishes its own press, and a plain part.
Element<Msg> row(const Seen&) {
  return PointerArea<Msg>(HStack<Msg>()
                              .push(PointerArea<Msg>(square(20)).on_press("grip").cursor(CursorKind::Grab))
                              .push(square(80)))
      .on_press("row")
      .on_release("row released")
      .cursor(CursorKind::PointingHand);
}

TEST(PointerArea, APressTheContentCapturedIsNotPublished) {
  WidgetRuntime app(widget_app(row));
  app.click_at({10, 10});
  // The grip captures the press, so "row" is missing. It sets no release message of its own, and
  // the outer area still publishes the release.
  EXPECT_EQ(app.updates(), (std::vector<Msg>{"grip", "row released"}));
  app.click_at({50, 10});
  EXPECT_EQ(app.updates(), (std::vector<Msg>{"grip", "row released", "row", "row released"}));
}

TEST(PointerArea, TheGreaterCursorKindOfContentAndAreaWins) {
  WidgetRuntime app(widget_app(row));
  app.move_to({10, 10});
  // Both areas lie under this point; the grip's Grab wins over the row's PointingHand.
  EXPECT_EQ(app.cursor_kind(), CursorKind::Grab);
  app.move_to({50, 10});
  EXPECT_EQ(app.cursor_kind(), CursorKind::PointingHand);
  // The row is 20 + 80 = 100 wide, so this point is outside it and the cursor falls back to the
  // default.
  app.move_to({150, 10});
  EXPECT_EQ(app.cursor_kind(), CursorKind::Default);
}

TEST(PointerArea, MovesOverItArePublishedInLocalCoordinates) {
  WidgetRuntime app(widget_app([](const Seen&) -> Element<Msg> {
    return BoxFrame<Msg>(PointerArea<Msg>(square(50)).on_move([](Point p) {
             return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
           }))
        .padding(Padding::all(20));
  }));
  // The padding puts the area at 20 to 70 on both axes, so (25, 30) becomes (5, 10), and (69, 69)
  // becomes (49, 49), still inside.
  app.move_to({25, 30});
  app.move_to({5, 5});  // outside: nothing
  app.move_to({69, 69});
  EXPECT_EQ(app.updates(), (std::vector<Msg>{"5,10", "49,49"}));
}

}  // namespace
}  // namespace toolkit
