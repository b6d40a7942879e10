/*
 * Drives a drop-down list through a simulated window and checks where its menu opens, what it
 * draws and which messages it publishes. Each interactive test builds a view around target_list,
 * sends pointer events to the WidgetRuntime, then reads the described widget tree, the recorded
 * painting or the published messages. The menu exists as a "Popup" node while it is open, so row
 * positions can be looked up after the click on the field and not before. The geometry follows
 * from the text size, padding and border set in the helpers, so a change there shifts the expected
 * numbers.
 */
#include "toolkit/widgets/choice_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/widgets/widget_app.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/pointer_area.h"
#include "toolkit/widgets/text_label.h"

namespace toolkit {
namespace {

using testing::holds;
using testing::Msg;
using testing::node_with_text;
using testing::Seen;
using testing::widget_app;
using testing::WidgetRuntime;

constexpr Size kWindow{900, 580};
constexpr Color kListBackground = Color::rgb8(21, 23, 26);
constexpr Color kHoveredRow = Color::rgb8(36, 40, 45);

std::vector<int> targets() {
  std::vector<int> all;
  for (int i = 1; i <= 25; ++i) all.push_back(i);
  return all;
}

// Gives 0 a name of its own although targets() starts at 1, so a selected 0 has a text but no row
// in the menu.
std::string target_name(int target) { return target == 0 ? "Off" : "Target " + std::to_string(target); }

// Puts the status into the red channel as 0.1 × status, so a recorded background tells which
// status the field was styled with.
MenuFieldLook field_look(PickListStatus status) {
  MenuFieldLook look;
  look.background = Color{0.1f * static_cast<float>(status), 0.2f, 0.3f, 1};
  look.text_color = Color::white();
  look.arrow_color = Color::rgb8(126, 132, 140);
  look.border = {Color::black(), 1, {6, 6, 6, 6}};
  return look;
}

MenuListLook list_look(const Theme&) {
  MenuListLook look;
  look.background = kListBackground;
  look.hovered_row_background = kHoveredRow;
  look.border = {Color::rgb8(36, 40, 45), 1, {8, 8, 8, 8}};
  look.row_text_color = Color::rgb8(154, 160, 168);
  look.hovered_row_text_color = Color::white();
  return look;
}

// Text size 11, vertical padding 4 + 4 and handle size 8 are relied on by kRowHeight and the
// chevron checks; change them together.
ChoiceList<Msg> target_list(int selected) {
  return ChoiceList<Msg>(targets(), std::optional<int>(selected), target_name,
                         [](int target) { return "pick " + target_name(target); })
      .width(LengthRule::fixed(150))
      .text_size(11)
      .handle_size(8)
      .padding({4, 8, 4, 8})
      .field_style([](const Theme&, PickListStatus status) { return field_look(status); })
      .menu_style(list_look);
}

// The list with its field's top at `top`, over a 900 × 580 window.
Element<Msg> list_at(float top, int selected = 0) {
  // The last padding value is the left one: the field spans x from 20 to 170, so the tests' clicks
  // at x = 60 hit it.
  return BoxFrame<Msg>(target_list(selected)).padding({top, 0, 0, 20});
}

// Expects exactly one open menu. The check does not stop the test, so with no popup an empty Rect
// is returned instead of indexing an empty vector. The description stays in a local because
// find_kind hands back pointers to nodes.
Rect popup_bounds(WidgetRuntime& app) {
  const Description description = app.describe();
  const auto popups = description.find_kind("Popup");
  EXPECT_EQ(popups.size(), 1u);
  return popups.empty() ? Rect{} : popups[0]->facts.bounds;
}

Rect row_bounds(WidgetRuntime& app, const std::string& text) {
  const Description description = app.describe();
  return node_with_text(description, text).facts.bounds;
}

// Text size 11 times 1.3 is 14.3, plus the padding of 4 above and 4 below gives 22.3. The field
// and the menu rows share this height.
constexpr float kRowHeight = 11 * 1.3f + 8;

TEST(ChoiceList, NearTheWindowsBottomItsMenuFitsTheWindowAndScrollsToTheLastRow) {
  // The field covers y from 530 to 552.3, which leaves 27.7 below it and 530 above. All 25 rows
  // need 25 × 22.3 + 2 = 559.5, more than either side, so the menu has to scroll.
  WidgetRuntime app(widget_app([](const Seen&) { return list_at(530); }), kWindow);
  app.click_at({60, 540});
  const Rect menu = popup_bounds(app);
  EXPECT_TRUE(holds({0, 0, kWindow.width, kWindow.height}, menu));
  EXPECT_FLOAT_EQ(menu.bottom(), 530);  // above the field: more room there
  EXPECT_FALSE(holds(menu, row_bounds(app, "Target 25")));
  // The wheel acts at the pointer, so the pointer must be over the menu before any notch is sent.
  app.move_to(menu.center());
  // Stops at the first notch that brings the last row wholly into view. The cap of 30 ends the
  // loop if the menu does not scroll.
  for (int notch = 0; notch < 30 && !holds(menu, row_bounds(app, "Target 25")); ++notch) {
    app.wheel({ScrollDelta::Unit::Lines, 0, -1});
  }
  const Rect last = row_bounds(app, "Target 25");
  // Fatal, because a click on a row outside the menu would say nothing about picking.
  ASSERT_TRUE(holds(menu, last));
  app.click_at(last.center());
  EXPECT_EQ(app.updates(), std::vector<Msg>{"pick Target 25"});
  EXPECT_TRUE(app.describe().find_kind("Popup").empty());
}

TEST(ChoiceList, TheMenuOpensBelowWhenItFitsThere) {
  // The menu ends at 22.3 + 559.5 = 581.8, just past the 580 of kWindow, so this test needs the
  // taller window to see it open at full height.
  WidgetRuntime app(widget_app([](const Seen&) { return list_at(0); }), {900, 700});
  app.click_at({60, 10});
  const Rect menu = popup_bounds(app);
  EXPECT_FLOAT_EQ(menu.y, kRowHeight);
  // The extra 2 is the border, 1 wide at the top and at the bottom.
  EXPECT_FLOAT_EQ(menu.height, 25 * kRowHeight + 2);
}

TEST(ChoiceList, PlacementTable) {
  // The wanted height is rows × row height plus the border twice: 5 × 20 + 2 = 102, and 20 rows
  // would want 402. The first two fields end at 120, leaving 180 below. The third ends at 270 with
  // 30 left below, so its menu starts at 250 − 102 = 148.
  const Rect field{0, 100, 100, 20};
  const Size window{300, 300};
  // Fits below.
  EXPECT_EQ(place_choice_menu(field, 5, 20, 1, window), (Rect{0, 120, 100, 102}));
  // Below holds 180, above 100: the rows scroll below.
  EXPECT_EQ(place_choice_menu(field, 20, 20, 1, window), (Rect{0, 120, 100, 180}));
  // More room above: the menu rises from the field's top.
  EXPECT_EQ(place_choice_menu({0, 250, 100, 20}, 5, 20, 1, window), (Rect{0, 148, 100, 102}));
}

TEST(ChoiceList, ASelectedValueOutsideTheOptionsShowsItsOwnText) {
  WidgetRuntime app(widget_app([](const Seen&) { return list_at(0, 0); }), kWindow);
  bool shown = false;
  // The menu is closed and 0 is not among the options, so "Off" must come from naming the selected
  // value itself. White is the text colour set by field_look.
  for (const TextRecord& text : app.draw().texts())
    shown = shown || (text.content == "Off" && text.color == Color::white());
  EXPECT_TRUE(shown);
}

TEST(ChoiceList, TheFieldDrawsItsLookByStatusAndTheChevron) {
  WidgetRuntime app(widget_app([](const Seen&) { return list_at(0, 3); }), kWindow);
  const Rect field{20, 0, 150, kRowHeight};
  struct Step {
    std::function<void()> act;
    PickListStatus status;
  };
  // The steps build on each other: the pointer stays over the field for the press, and the last
  // move leaves the field while the menu is open, which must not turn the status back to Idle.
  const std::vector<Step> steps = {{[] {}, PickListStatus::Idle},
                                   {[&] {
                                      app.move_to({60, 10});
                                    },
                                    PickListStatus::Hovered},
                                   {[&] { app.press(); }, PickListStatus::Open},
                                   {[&] {
                                      app.move_to({60, 200});
                                    },
                                    PickListStatus::Open}};
  for (const Step& step : steps) {
    step.act();
    const RecordingPainter& painter = app.draw();
    const MenuFieldLook look = field_look(step.status);
    ASSERT_FALSE(painter.quads().empty());
    // The field's own quad is expected first in the painting order, before anything the open menu
    // adds.
    EXPECT_EQ(painter.quads()[0], (RecordingPainter::QuadCall{{field, look.border, {}}, look.background}));
    const std::vector<TextRecord> texts = painter.texts();
    ASSERT_GE(texts.size(), 2u);
    // Text 0 is the selected value and text 1 the chevron, drawn at the handle size of 8 and in
    // the arrow colour rather than the text colour.
    EXPECT_EQ(texts[1].content, "\xEE\xA0\x80");
    EXPECT_EQ(texts[1].size, 8);
    EXPECT_EQ(texts[1].color, look.arrow_color);
  }
}

TEST(ChoiceList, PickingTheSeventhRowPublishesItOnceAndCloses) {
  WidgetRuntime app(widget_app([](const Seen&) { return list_at(0); }), kWindow);
  app.click_at({60, 10});
  // The field shows "Off", so the bounds found for this text are those of the menu row.
  app.click_at(row_bounds(app, "Target 7").center());
  EXPECT_EQ(app.updates(), std::vector<Msg>{"pick Target 7"});
  EXPECT_TRUE(app.describe().find_kind("Popup").empty());
}

TEST(ChoiceList, TheHoveredRowIsLit) {
  WidgetRuntime app(widget_app([](const Seen&) { return list_at(0); }), kWindow);
  app.click_at({60, 10});
  const Rect row = row_bounds(app, "Target 2");
  app.move_to(row.center());
  const std::vector<Quad> lit = app.draw().quads_of(kHoveredRow);
  ASSERT_EQ(lit.size(), 1u);
  EXPECT_EQ(lit[0].bounds, row);
  // The lit row takes the corner radii of the menu's border, 8 each.
  EXPECT_EQ(lit[0].border.radii, (CornerRadii{8, 8, 8, 8}));
}

TEST(ChoiceList, AClickElsewhereClosesItSilently) {
  WidgetRuntime app(widget_app([](const Seen&) { return list_at(0); }), kWindow);
  app.click_at({60, 10});
  // This point is right of both the field and the menu, which end at x = 170.
  app.click_at({600, 300});
  EXPECT_TRUE(app.updates().empty());
  EXPECT_TRUE(app.describe().find_kind("Popup").empty());
}

TEST(ChoiceList, AClickOnTheFieldClosesTheOpenMenu) {
  WidgetRuntime app(widget_app([](const Seen&) { return list_at(0); }), kWindow);
  app.click_at({60, 10});
  // The second click lands on the field while the menu is open; it must close the menu and not
  // open it again.
  app.click_at({60, 10});
  EXPECT_TRUE(app.updates().empty());
  EXPECT_TRUE(app.describe().find_kind("Popup").empty());
}

// The 400 × 400 area starts right under the field, so the open menu lies over it. Pressing a row
// must not reach the area beneath, or "area pressed" would show up among the messages.
TEST(ChoiceList, APickOverADragAreaPublishesOnlyThePick) {
  WidgetRuntime app(widget_app([](const Seen&) -> Element<Msg> {
                      return VStack<Msg>()
                          .push(target_list(1))
                          .push(PointerArea<Msg>(BoxFrame<Msg>(TextLabel<Msg>("area").size(10))
                                                     .width(LengthRule::fixed(400))
                                                     .height(LengthRule::fixed(400)))
                                    .on_press("area pressed"));
                    }),
                    kWindow);
  app.click_at({60, 10});
  app.click_at(row_bounds(app, "Target 3").center());
  EXPECT_EQ(app.updates(), std::vector<Msg>{"pick Target 3"});
}

}  // namespace
}  // namespace toolkit
