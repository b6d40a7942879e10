// Rows and columns: the splits of layout_rules.h, alignment, maximum width, unbounded limits.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/toolkit/support/lay_out.h"
#include "tests/toolkit/support/test_widgets.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"

namespace toolkit {
namespace {

using testing::lay_out;
using E = Element<int>;

// Rows and columns of spacers are laid out under chosen limits, and the children's positions and
// sizes are checked. Spacers have no content of their own, so each split comes from the length
// rules, spacing and padding alone. The tests begin with the main axis, go on to shrinking,
// alignment and maximum width, and end with offers that are unbounded or not numbers, where a fill
// has no finite room to share.
E fixed_box(float w, float h) { return Spacer<int>::fixed({w, h}); }
// Only the width rule varies between the cases; the height stays fixed so that the cross axis does
// not affect them.
E width_rule(LengthRule rule, float h = 10.0f) { return Spacer<int>({rule, LengthRule::fixed(h)}); }

// The expected lists hold one entry for each width, in the same order.
struct SplitCase {
  const char* name;
  std::vector<LengthRule> widths;
  float offered;
  float spacing;
  Padding padding;
  std::vector<float> expected_x;
  std::vector<float> expected_width;
};

// Fixed widths, spacing and padding come off the offer first, and fills share the rest by portion.
// With padding 10 on each side and a gap of 10, 330 leaves 300, split 200 to 100, so the second
// child starts at 10 + 200 + 10 = 220. When fixed widths overrun 300, the second gets the
// remaining 100 and the fill gets 0.
TEST(StackLayout, MainAxisSplits) {
  const std::vector<SplitCase> cases = {
      {"fixed, fill, fixed with spacing", {LengthRule::fixed(50), LengthRule::fill(), LengthRule::fixed(30)}, 300, 10,
       {}, {0, 60, 270}, {50, 200, 30}},
      {"portions 2 and 1 of 300", {LengthRule::fill_portion(2), LengthRule::fill_portion(1)}, 300, 0, {}, {0, 200},
       {200, 100}},
      {"portions with spacing and padding", {LengthRule::fill_portion(2), LengthRule::fill_portion(1)}, 330, 10,
       Padding::symmetric(5, 10), {10, 220}, {200, 100}},
      {"fill counts as portion 1", {LengthRule::fill(), LengthRule::fill_portion(3)}, 400, 0, {}, {0, 100}, {100, 300}},
      {"nothing left for fill", {LengthRule::fixed(200), LengthRule::fixed(200), LengthRule::fill()}, 300, 0, {},
       {0, 200, 300}, {200, 100, 0}},
      {"shrink child takes its content", {LengthRule::shrink(), LengthRule::fill()}, 100, 0, {}, {0, 0}, {0, 100}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    HStack<int> row;
    // The children come from a table, so they are added to a named row in a loop instead of in one
    // chain of pushes.
    for (const LengthRule& rule : c.widths) row.add(width_rule(rule));
    // The row is made to fill so that its width equals the offer in each case.
    E element = std::move(row).spacing(c.spacing).padding(c.padding).width(LengthRule::fill());
    const LayoutBox box = lay_out(element, SizeLimits::loose({c.offered, 100}));
    // The count is asserted first because the loop below indexes the children.
    ASSERT_EQ(box.children.size(), c.expected_x.size());
    EXPECT_FLOAT_EQ(box.bounds.width, c.offered);
    for (std::size_t i = 0; i < c.expected_x.size(); ++i) {
      EXPECT_FLOAT_EQ(box.children[i].bounds.x, c.expected_x[i]) << "child " << i;
      EXPECT_FLOAT_EQ(box.children[i].bounds.width, c.expected_width[i]) << "child " << i;
    }
  }
}

TEST(StackLayout, FixedIsClampedIntoTheLimits) {
  E element = fixed_box(500, 10);
  // A fixed width is a wish within the limits: 500 is cut to the 300 offered.
  EXPECT_FLOAT_EQ(lay_out(element, SizeLimits::loose({300, 100})).bounds.width, 300);
}

TEST(StackLayout, ShrinkStackHugsItsChildrenWithPaddingAndSpacing) {
  E element = HStack<int>().push(fixed_box(20, 10)).push(fixed_box(30, 16)).spacing(4).padding(Padding{1, 2, 3, 4});
  const LayoutBox box = lay_out(element, SizeLimits::loose({500, 500}));
  EXPECT_EQ(box.bounds, (Rect{0, 0, 4 + 20 + 4 + 30 + 2, 1 + 16 + 3}));
  // The second child starts after the left padding, the first child and one gap: 4 + 20 + 4 = 28.
  // Its y is the top padding.
  EXPECT_EQ(box.children[1].bounds, (Rect{28, 1, 30, 16}));
}

TEST(StackLayout, CrossAlignmentPlacesChildren) {
  const std::vector<std::pair<Alignment, float>> cases = {
      {Alignment::Start, 0}, {Alignment::Center, 75}, {Alignment::End, 150}};
  for (const auto& [alignment, x] : cases) {
    SCOPED_TRACE(static_cast<int>(alignment));
    // The column has to fill the width. If it shrank to its child it would be 50 wide, and the
    // three alignments would give the same x.
    E element = VStack<int>().push(fixed_box(50, 10)).width(LengthRule::fill()).align(alignment);
    // The free width is 200 - 50 = 150, so the child starts at 0, at half of that, or at all of
    // it.
    EXPECT_FLOAT_EQ(lay_out(element, SizeLimits::loose({200, 100})).children[0].bounds.x, x);
  }
}

TEST(StackLayout, MaximumWidthCapsWhatIsOffered) {
  E element = HStack<int>().push(width_rule(LengthRule::fill())).width(LengthRule::fill()).max_width(250);
  const LayoutBox box = lay_out(element, SizeLimits::loose({400, 100}));
  EXPECT_FLOAT_EQ(box.bounds.width, 250);
  // The cap is applied before the children are laid out, so the fill shares 250 and not 400.
  EXPECT_FLOAT_EQ(box.children[0].bounds.width, 250);
}

TEST(StackLayout, FillUnderUnboundedLimitsFallsBackToContent) {
  E element = HStack<int>().push(fixed_box(40, 10)).push(width_rule(LengthRule::fill())).width(LengthRule::fill());
  // Default limits set no maximum, so there is no remainder to hand out: the fill gets 0 and the
  // row keeps the 40 of its fixed child.
  const LayoutBox box = lay_out(element, SizeLimits{});
  EXPECT_FLOAT_EQ(box.bounds.width, 40);
  EXPECT_FLOAT_EQ(box.children[1].bounds.width, 0);
}

TEST(StackLayout, ShrinkRowWithAFillChildTakesTheWidthOffered) {
  E row = HStack<int>().push(testing::Label<int>("abc")).push(Spacer<int>::horizontal()).push(fixed_box(20, 10));
  // The rule is what the row itself was told, while the estimate also takes its children into
  // account, so a filling spacer turns a shrinking row into one that wants to fill.
  EXPECT_EQ(row.widget().size_rule().width, LengthRule::shrink());
  EXPECT_EQ(row.widget().size_estimate().width, LengthRule::fill());
  E column = VStack<int>().push(std::move(row));
  // The estimate travels up through nested stacks, which is how the column learns that it should
  // take the full width.
  EXPECT_EQ(column.widget().size_estimate().width, LengthRule::fill());
  const LayoutBox box = lay_out(column, SizeLimits::loose({400, 300}));
  EXPECT_FLOAT_EQ(box.bounds.width, 400);
  const LayoutBox& laid_row = box.children[0];
  EXPECT_FLOAT_EQ(laid_row.bounds.width, 400);
  // The spacer pushes the last child to the far edge: 400 - 20 = 380.
  EXPECT_FLOAT_EQ(laid_row.children[2].bounds.x, 380);
}

TEST(StackLayout, CrossFillingChildTakesTheStacksCrossSize) {
  // The first child supplies a definite height of 30, the value the row falls back to when no
  // height is offered.
  E element = HStack<int>().push(fixed_box(10, 30)).push(Spacer<int>({LengthRule::fixed(10), LengthRule::fill()}));
  // The spacer's estimate fills the height, so the row widens to the height offered (rule 4).
  const LayoutBox bounded = lay_out(element, SizeLimits::loose({100, 80}));
  EXPECT_FLOAT_EQ(bounded.bounds.height, 80);
  EXPECT_FLOAT_EQ(bounded.children[1].bounds.height, 80);
  // Unbounded, it falls back to the largest non-filling child (rule 8).
  const LayoutBox unbounded = lay_out(element, SizeLimits::loose({100, SizeLimits::unbounded}));
  EXPECT_FLOAT_EQ(unbounded.bounds.height, 30);
  EXPECT_FLOAT_EQ(unbounded.children[1].bounds.height, 30);
}

TEST(StackLayout, ColumnSplitsHeightLikeARowSplitsWidth) {
  E element = VStack<int>()
                  .push(Spacer<int>({LengthRule::fixed(10), LengthRule::fill_portion(2)}))
                  .push(Spacer<int>({LengthRule::fixed(10), LengthRule::fill_portion(1)}))
                  .spacing(6);
  // The gap of 6 leaves 300 of 306, split into 200 and 100, and the second child starts at 200 +
  // 6.
  const LayoutBox box = lay_out(element, SizeLimits::loose({100, 306}));
  EXPECT_EQ(box.children[0].bounds, (Rect{0, 0, 10, 200}));
  EXPECT_EQ(box.children[1].bounds, (Rect{0, 206, 10, 100}));
}

TEST(StackLayout, AnEmptyStackIsItsPadding) {
  E element = VStack<int>().padding(Padding{1, 2, 3, 4}).spacing(50);
  // With no children there are no gaps, so the spacing of 50 adds nothing. The size is 4 + 2 by 1
  // + 3.
  EXPECT_EQ(lay_out(element, SizeLimits::loose({100, 100})).bounds, (Rect{0, 0, 6, 4}));
}

TEST(StackLayout, NotANumberLimitsGiveFiniteBoxes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  E element = HStack<int>().push(fixed_box(20, 10)).push(width_rule(LengthRule::fill())).width(LengthRule::fill());
  // Only the maximum is not a number. Comparisons with such a value are false, so a clamp can let
  // it through depending on the order of its arguments.
  const LayoutBox box = lay_out(element, SizeLimits{{0, 0}, {nan, nan}});
  EXPECT_TRUE(std::isfinite(box.bounds.width) && std::isfinite(box.bounds.height));
  // The children are checked as well, since a bad width in the split would carry over into the
  // positions of those that follow.
  for (const LayoutBox& child : box.children) {
    EXPECT_TRUE(std::isfinite(child.bounds.x) && std::isfinite(child.bounds.width));
  }
}

}  // namespace
}  // namespace toolkit
