// The modulation strip running headless: scripted clicks on its rows, with every edit applied to a
// fake host and the strip rebuilt from the parameters after each one.

#include "ambrisk/modulation/mod_page_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "tests/ambrisk/panels/effects_fixture.h"
#include "tests/support/editor/gesture_balance.h"

namespace ambrisk {
namespace {

using toolkit::Description;

// The view closure reads state_, notice_, now_ and params_ through `this` at every rebuild, so a
// test may change them before run() and an applied edit shows in the next tree. app_ is declared
// last and therefore destroyed first, while the members its closures refer to still exist.
class ModPage : public ::testing::Test {
 protected:
  // gtest calls this after a fatal assertion too, so a test that stops early still has its begin
  // and end calls compared.
  void TearDown() override { EXPECT_TRUE(test_support::gestures_balanced(host_.calls())); }

  // Replaces the previous runtime, if there was one. app_ is empty until the first call, so run()
  // has to come before tree().
  toolkit::HeadlessRuntime<ambrisk_test::ViewProgram, ModPageMessage>& run() {
    app_.emplace(ambrisk_test::view_program<ModPageMessage>(
                     host_,
                     [this] { return mod_page_view(state_, notice_, now_, params_.matrix, params_.pedal_hold); },
                     update_mod_page),
                 toolkit::Size{900.0f, 700.0f});
    return *app_;
  }
  // The tree is returned by value, and the nodes found in it belong to it. Keep it in a local for
  // as long as a pointer from find_text or find_kind is in use.
  Description tree() { return app_->describe(); }
  // The first node of a kind holding the text, depth first.
  const Description* labelled(const Description& root, std::string_view kind, std::string_view text) {
    // Returns null when no node of the kind holds the text, so callers assert on the result before
    // they read its facts.
    for (const Description* node : root.find_kind(kind)) {
      if (node->find_text(text)) return node;
    }
    return nullptr;
  }
  // Counts from zero: slot(0) is the row the tests call slot 1.
  drevolt::ModSlot& slot(std::size_t i) { return params_.matrix.slots[i]; }

  ambrisk_test::EffectsParams params_;
  // Hands the strip its live value for each target from params_, which is declared first because
  // the closure refers to it.
  ModPageState state_{[this](std::size_t target) { return params_.target_value(target); }};
  std::optional<PageNotice> notice_;
  toolkit::TimePoint now_{};
  test_support::FakeHost host_;
  std::optional<toolkit::HeadlessRuntime<ambrisk_test::ViewProgram, ModPageMessage>> app_;
};

TEST_F(ModPage, StartValuesShowBothSlots) {
  run();
  const Description page = tree();
  EXPECT_NE(page.find_text("MOD"), nullptr);
  EXPECT_NE(page.find_text("Holds notes"), nullptr);
  // A switch target shows the source level at which it flips, 0.5 divided by the amount: 0.5 / 1
  // gives 50%. A plain target shows the signed amount itself.
  EXPECT_NE(page.find_text("at 50%"), nullptr);  // slot 1 on Rotary Speed, amount 1
  EXPECT_NE(page.find_text("+0.50"), nullptr);   // slot 2 on Off, amount 0.5
  std::vector<std::string> lists;
  // Each row gives its source list first and its target list second. Later tests count on this
  // order: index 1 is slot 1's target and index 3 is slot 2's.
  for (const Description* list : page.find_kind("ChoiceList")) lists.push_back(list->facts.texts.front());
  EXPECT_EQ(lists, (std::vector<std::string>{"Pedal latch", "Rotary Speed", "Mod wheel", "Off"}));
}

TEST_F(ModPage, ANoticeReplacesTheSlotRowsUntilItsDeadline) {
  const std::string text = "Paste failed: the clipboard is empty";
  notice_ = PageNotice{text, now_ + std::chrono::seconds(4)};
  // The base time stays fixed, so the offsets in the loop don't add up. With a deadline of 4000 ms
  // the notice still shows at 3999 and is gone at exactly 4000.
  const toolkit::TimePoint shown = now_;
  for (const auto& [later, notice_shows] : {std::pair{std::chrono::milliseconds(0), true},
                                            std::pair{std::chrono::milliseconds(3999), true},
                                            std::pair{std::chrono::milliseconds(4000), false}}) {
    now_ = shown + later;
    run();
    const Description page = tree();
    EXPECT_EQ(page.find_text(text) != nullptr, notice_shows) << later.count();
    EXPECT_EQ(page.find_text("at 50%") != nullptr, !notice_shows) << later.count();
  }
}

TEST_F(ModPage, TheBypassDotTogglesTheSlotInOneGesturePerClick) {
  auto& app = run();
  const Description page = tree();
  const toolkit::Point centre = page.find_kind("PushButton").front()->facts.bounds.center();
  app.click_at(centre);
  EXPECT_TRUE(slot(0).byp.value());
  // One gesture is three calls, begin, set and end, so the value sits at index 1. The second click
  // brings the total to six.
  ASSERT_EQ(host_.calls().size(), 3u);
  EXPECT_EQ(host_.calls()[1].value, 1.0f);
  app.click_at(centre);
  EXPECT_FALSE(slot(0).byp.value());
  EXPECT_EQ(host_.calls().size(), 6u);
}

TEST_F(ModPage, ABypassedSlotMutesItsDotSliderAndAmount) {
  // Written straight to the parameter and not through the host, so the call list is still empty
  // when the drag below is checked.
  slot(0).byp.set_normalized(1.0f);
  auto& app = run();
  const Description page = tree();
  const Description* amount = page.find_text("at 50%");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->facts.colors, (std::vector<toolkit::Color>{TEXT_FAINT}));
  // Slot 2 is not bypassed and serves as the comparison: its amount keeps the normal text colour.
  EXPECT_EQ(page.find_text("+0.50")->facts.colors, (std::vector<toolkit::Color>{TEXT}));
  // The dot is a raised chip, no longer in the source's colour.
  const Description& dot = page.find_kind("PushButton").front()->children.front();
  EXPECT_EQ(dot.facts.colors, (std::vector<toolkit::Color>{SURFACE_RAISED}));
  // The slider takes no drag: the row's slider sits between the target list and the amount text.
  const Description* target_list = page.find_kind("ChoiceList")[1];
  // Halfway between the right edge of slot 1's target list and the left edge of its amount text.
  // The layout gives the position, so the drag follows the row if its widths change.
  const float slider_x = (target_list->facts.bounds.right() + amount->facts.bounds.x) / 2.0f;
  app.drag({slider_x, amount->facts.bounds.center().y}, {slider_x + 60.0f, amount->facts.bounds.center().y}, 4);
  EXPECT_TRUE(host_.calls().empty());
  EXPECT_EQ(slot(0).amt.value(), 1.0f);
}

TEST_F(ModPage, ThePolarityButtonAndItsTipFollowTheRoute) {
  auto& app = run();
  // Slot 1's Pedal latch swings one way; slot 2's row comes second.
  const Description page = tree();
  // Both rows may hold a matching button. The first one found belongs to slot 1, which the two
  // flip checks below confirm.
  const Description* plus = labelled(page, "TipFrame", "+");
  ASSERT_NE(plus, nullptr);
  const toolkit::Point centre = plus->facts.bounds.center();
  // The tip is in the tree only while the pointer rests on the button, so the move comes before
  // the press. The pointer stays there after the release, which lets the last check read the
  // changed tip.
  app.move_to(centre);
  EXPECT_NE(tree().find_text("Swings one way: click for both"), nullptr);
  app.press();
  app.release();
  EXPECT_TRUE(slot(0).flip.value());
  EXPECT_FALSE(slot(1).flip.value());
  EXPECT_NE(labelled(tree(), "TipFrame", "\u00B1"), nullptr);
  EXPECT_NE(tree().find_text("Swings both ways: click for one way"), nullptr);
}

TEST_F(ModPage, PickingATargetSetsItInOneGesture) {
  auto& app = run();
  const Description page = tree();
  app.click_at(page.find_kind("ChoiceList")[3]->facts.bounds.center());  // slot 2's, at "Off"
  // The menu rows exist only once the list is open, so the tree is taken again after the click.
  const Description menu = tree();
  const Description* row = labelled(menu, "MenuRow", "Dist Drive");
  ASSERT_NE(row, nullptr);
  app.click_at(row->facts.bounds.center());
  // Target 6 is "Dist Drive". Opening the menu adds no host call of its own, so the whole pick
  // counts three.
  EXPECT_EQ(slot(1).dst.value(), 6);
  EXPECT_EQ(host_.calls().size(), 3u);
  EXPECT_NE(labelled(tree(), "ChoiceList", "Dist Drive"), nullptr);
}

}  // namespace
}  // namespace ambrisk
