/*
 * Measures and draws text labels headlessly, with a monospace measure so that expected sizes are
 * plain arithmetic. Some tests lay an element out within limits and compare its box; the others go
 * through draw, which lays out, builds the state tree, paints into a recorder and hands back the
 * recorded text lines. The element has to be laid out first, because drawing needs the resulting
 * box.
 */
#include "toolkit/widgets/text_label.h"

#include <gtest/gtest.h>

#include "tests/toolkit/support/lay_out.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"

namespace toolkit {
namespace {

using testing::lay_out;

constexpr float kSize = 10.0f;
constexpr float kAdvance = MonospaceTextMeasure::advance_per_size * kSize;

TextLabel<int> label(std::string text) { return TextLabel<int>(std::move(text)).size(kSize).line_height(1.5f); }

// Layout runs inside, so callers pass an element that has not been laid out. The state tree is new
// on each call, so nothing carries over between draws. The records are returned by value because
// the painter ends with this function.
std::vector<TextRecord> draw(Element<int>& element, const SizeLimits& limits, const DrawContext& context = {}) {
  const LayoutBox box = lay_out(element, limits);
  StateTree node = make_state_tree(element.widget());
  const MonospaceTextMeasure measure;
  RecordingPainter painter(measure);
  element.widget().draw(node, painter, context, box, Cursor{});
  return painter.texts();
}

TEST(TextLabel, ShrinksToItsWidestLineAndItsLines) {
  // The trailing newline opens an empty third line, so the height is 3 × 1.5 × 10 = 45, while the
  // width comes from the four characters of "abcd".
  Element<int> element = label("ab\nabcd\n");
  const LayoutBox box = lay_out(element, SizeLimits::loose({500, 500}));
  EXPECT_FLOAT_EQ(box.bounds.width, 4 * kAdvance);
  EXPECT_FLOAT_EQ(box.bounds.height, 3 * 1.5f * kSize);
}

TEST(TextLabel, FixedAndFillWidthsOverrideTheMeasure) {
  Element<int> fixed = label("abc").width(LengthRule::fixed(80));
  EXPECT_EQ(lay_out(fixed, SizeLimits::loose({500, 500})).bounds.width, 80.0f);
  Element<int> fill = label("abc").width(LengthRule::fill()).height(LengthRule::fixed(30));
  // Fill takes the whole 300 the limits offer, however short the text.
  const LayoutBox box = lay_out(fill, SizeLimits::loose({300, 500}));
  EXPECT_EQ(box.bounds.width, 300.0f);
  EXPECT_EQ(box.bounds.height, 30.0f);
}

TEST(TextLabel, DrawsEachLineAlignedWithinItsWidth) {
  struct Case {
    HorizontalAlignment align;
    float x;
  };
  // The expected x is the anchor handed to the painter, not the left edge of the glyphs: 0, 50 or
  // 100 within the fixed width of 100. The painter still needs align_x to place the text around
  // that anchor.
  for (const Case& c : {Case{HorizontalAlignment::Left, 0}, Case{HorizontalAlignment::Center, 50},
                        Case{HorizontalAlignment::Right, 100}}) {
    SCOPED_TRACE(static_cast<int>(c.align));
    Element<int> element = label("one\ntwo").width(LengthRule::fixed(100)).align_x(c.align);
    const std::vector<TextRecord> texts = draw(element, SizeLimits::loose({500, 500}));
    // An assertion rather than an expectation, since the lines below index both records.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].content, "one");
    EXPECT_EQ(texts[1].content, "two");
    EXPECT_EQ(texts[0].position, (Point{c.x, 0}));
    // The second line starts one line height down: 1.5 × 10 = 15.
    EXPECT_EQ(texts[1].position, (Point{c.x, 15}));
    EXPECT_EQ(texts[0].align_x, c.align);
    EXPECT_EQ(texts[0].align_y, VerticalAlignment::Top);
    EXPECT_EQ(texts[0].size, kSize);
    EXPECT_EQ(texts[0].line_height, 1.5f);
  }
}

TEST(TextLabel, TakesItsOwnColourOrTheInheritedOne) {
  DrawContext context;
  context.text_color = Color::rgb8(1, 2, 3);
  Element<int> plain = label("x");
  EXPECT_EQ(draw(plain, SizeLimits::loose({50, 50}), context)[0].color, Color::rgb8(1, 2, 3));
  Element<int> coloured = label("x").color(Color::white()).font({"Geist Mono", FontWeight::Medium});
  const std::vector<TextRecord> texts = draw(coloured, SizeLimits::loose({50, 50}), context);
  EXPECT_EQ(texts[0].color, Color::white());
  EXPECT_EQ(texts[0].font, (Font{"Geist Mono", FontWeight::Medium}));
}

}  // namespace
}  // namespace toolkit
