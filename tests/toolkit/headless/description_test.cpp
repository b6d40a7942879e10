// The description's neutral text and its lookups.

#include <gtest/gtest.h>

#include "tests/toolkit/support/lay_out.h"
#include "tests/toolkit/support/test_widgets.h"
#include "toolkit/headless/description.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"

namespace toolkit {
namespace {

// A row is laid out, moved to window coordinates and walked by a DescribeOperation, whose result
// is then checked as text and through its lookups. The operation needs the finished layout box, so
// layout comes first. In the text, each level of nesting adds two spaces, and optional parts such
// as a quoted text, a colour or a message count appear only on widgets that have them.
TEST(Description, ListsEveryWidgetIndentedByDepth) {
  Element<int> row = HStack<int>()
                         .push(testing::Label<int>("ab", Color{1, 0, 0, 1}))
                         .push(Spacer<int>::horizontal())
                         .push(testing::PushButton<int>("go", 3, {20, 10}))
                         .width(LengthRule::fill_portion(2));
  StateTree node = make_state_tree(row.widget());
  MonospaceTextMeasure measure;
  // Of the 100 offered, the label takes 2 × 6 = 12 and the button 20, leaving the spacer 68.
  const LayoutBox box = to_window_coordinates(row.widget().layout(node, {measure}, SizeLimits::loose({100, 50})));
  DescribeOperation describe;
  row.widget().run_operation(node, box, describe);
  const Description& d = describe.result();
  EXPECT_EQ(d.to_text(),
            "Window [0,0 0x0]\n"
            "  HStack [0,0 100x13] FillPortion(2)xShrink\n"
            "    Label [0,0 12x13] ShrinkxShrink \"ab\" rgba(1,0,0,1)\n"
            "    Spacer [12,0 68x0] FillxShrink\n"
            "    Button [80,0 20x10] Fixed(20)xFixed(10) \"go\" rgba(0.156863,0.156863,0.156863,1) messages:1\n");
  EXPECT_EQ(d.find_text("missing"), nullptr);
  EXPECT_EQ(d.find_kind("Spacer").size(), 1u);
  EXPECT_EQ(message_of<int>(*d.find_text("go")), std::optional<int>(3));
  // A widget that carries no message gives an empty optional.
  EXPECT_EQ(message_of<int>(*d.find_text("ab")), std::nullopt);
}

}  // namespace
}  // namespace toolkit
