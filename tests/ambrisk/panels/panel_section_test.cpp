// The section frames laid out headless: the header strip's height at both scales, where the caption
// and the trailing element sit, and the frame without a header.

#include "ambrisk/panels/panel_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ambrisk/panels/mod_source_color.h"
#include "ambrisk/panels/panel_chips.h"
#include "ambrisk/widgets/looks/palette.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/widgets/text_label.h"

namespace ambrisk {
namespace {

using toolkit::Description;
using toolkit::LengthRule;
using Element = toolkit::Element<int>;

// The views here keep no state and ignore their int messages, so the model is empty.
struct Nothing {};

// A program whose view is `build` run at the given UI scale, as the root view runs its builders.
toolkit::Application<Nothing, int> scaled_view(float scale, std::function<Element()> build) {
  return {
      [] { return std::pair{Nothing{}, toolkit::Task<int>::none()}; },
      [](Nothing&, int) { return toolkit::Task<int>::none(); },
      [scale, build](const Nothing&) {
        // The scale lives in a cell outside this view, so the value found there is put back after
        // the build. Without that, the 1.75 of one run would still be set for whatever is built
        // next.
        const float saved = *ui_scale_cell();
        *ui_scale_cell() = scale;
        // Only code that reads the cell during this call sees the test's scale. The runtime gets
        // the view after the old value is back, so a size that follows the scale has to be fixed
        // while the elements are made.
        Element view = build();
        *ui_scale_cell() = saved;
        return view;
      },
      [](const Nothing&) { return toolkit::Subscription<int>::none(); },
  };
}

// The width of 200 is also the mark by which the first test picks this spacer out from the others
// in the frame.
Element fixed_content() { return toolkit::Spacer<int>::fixed({200.0f, 100.0f}); }

Element trailing_label() { return toolkit::TextLabel<int>("tail").width(LengthRule::shrink()); }

// The result points into `root`, so callers keep the description in a local for as long as they
// use the node. A text that is not found records a failure and yields an empty static description,
// which lets the caller go on without a null dereference. ASSERT_NE cannot be used here, because
// it returns without a value.
const Description& node_with_text(const Description& root, const std::string& text) {
  const Description* node = root.find_text(text);
  EXPECT_NE(node, nullptr) << text;
  static const Description missing;
  return node ? *node : missing;
}

// Traced at both scales: the content's top is 21 + 1 + 8 = 30 at 1.0 and 21 + 1 + 14 = 36 at 1.75,
// and its left edge is 8 and 14. The caption's left edge stays at 10 in both runs.
TEST(PanelSection, TheHeaderStripIsTwentyOnePixelsWhileTheGapsFollowTheScale) {
  for (const float scale : {1.0f, 1.75f}) {
    SCOPED_TRACE(scale);
    toolkit::HeadlessRuntime<Nothing, int> app(scaled_view(scale, [] {
      return Element(panel_section<int>("Vibrato", trailing_label(), fixed_content()).width(LengthRule::fixed(300.0f)));
    }));
    const Description view = app.describe();
    // The section was given "Vibrato": the title is shown in capitals, so it has to be looked up
    // that way.
    const Description& caption = node_with_text(view, "VIBRATO");
    const Description& tail = node_with_text(view, "tail");
    const std::vector<const Description*> spacers = view.find_kind("Spacer");
    const Description* content = nullptr;
    for (const Description* spacer : spacers) {
      if (spacer->facts.bounds.width == 200.0f) content = spacer;
    }
    ASSERT_NE(content, nullptr);
    const float padding = std::round(8.0f * scale);
    // Strip (21) and divider (1) above the padded body.
    EXPECT_FLOAT_EQ(content->facts.bounds.y, 21.0f + 1.0f + padding);
    EXPECT_FLOAT_EQ(content->facts.bounds.x, padding);
    EXPECT_FLOAT_EQ(caption.facts.bounds.x, 10.0f);
    // The trailing element ends at the strip's right padding, whatever width the caller gave the frame.
    EXPECT_FLOAT_EQ(tail.facts.bounds.x + tail.facts.bounds.width, 290.0f);
  }
}

// With both optionals empty the strip and the divider go away together, so the content starts at
// the bare padding of 8 on both axes instead of at 30 from the top.
TEST(PanelSection, WithoutTitleOrTrailingElementItIsThePaddedBodyAlone) {
  toolkit::HeadlessRuntime<Nothing, int> app(
      scaled_view(1.0f, [] { return Element(panel_section<int>(std::nullopt, std::nullopt, fixed_content())); }));
  const Description view = app.describe();
  const std::vector<const Description*> spacers = view.find_kind("Spacer");
  ASSERT_EQ(spacers.size(), 1u);  // no divider, no strip filler
  EXPECT_FLOAT_EQ(spacers.front()->facts.bounds.y, 8.0f);
  EXPECT_FLOAT_EQ(spacers.front()->facts.bounds.x, 8.0f);
}

// One of the two optionals is enough to bring the strip. With no caption to push it along, the
// label must still end at 300 - 10 = 290.
TEST(PanelSection, ATrailingElementWithoutTitleSitsAtTheRightEnd) {
  toolkit::HeadlessRuntime<Nothing, int> app(scaled_view(1.0f, [] {
    return Element(panel_section<int>(std::nullopt, trailing_label(), fixed_content()).width(LengthRule::fixed(300.0f)));
  }));
  const Description view = app.describe();
  const Description& tail = node_with_text(view, "tail");
  EXPECT_FLOAT_EQ(tail.facts.bounds.x + tail.facts.bounds.width, 290.0f);
}

// The size rule is read straight from the frame, so no runtime or layout is needed. A portion of 3
// shows that the content's own share is passed on and not just some fill, while the content's
// fixed height of 10 leaves the frame's height at shrink.
TEST(PanelSection, AFillingContentMakesTheFrameFillAndAFixedOneMakesItHug) {
  const toolkit::BoxFrame<int> filling = panel_section<int>(
      "A", std::nullopt, Element(toolkit::Spacer<int>({LengthRule::fill_portion(3), LengthRule::fixed(10.0f)})));
  EXPECT_EQ(filling.size_rule().width, LengthRule::fill_portion(3));
  EXPECT_EQ(filling.size_rule().height, LengthRule::shrink());
}

TEST(ModSourceColor, EnvelopesAndLfosTakeTheAccentsAndTheRestTheirOwnColours) {
  EXPECT_EQ(mod_source_color(drevolt::ModSource::Env1), ACCENT);
  EXPECT_EQ(mod_source_color(drevolt::ModSource::Lfo2), ACCENT_GREEN);
  EXPECT_EQ(mod_source_color(drevolt::ModSource::KeyTrack), ACCENT_TEAL);
  EXPECT_EQ(mod_source_color(drevolt::ModSource::Aftertouch), toolkit::Color::rgb8(232, 105, 122));
  EXPECT_EQ(mod_source_color(drevolt::ModSource::PedalLatch), toolkit::Color::rgb8(63, 168, 134));
}

// The bar is given only its width of 3. The height of 40 comes from the rule set around it, so
// finding a 3 x 40 frame shows that the bar fills the height it gets.
TEST(ColorBar, TheColourFillsABarOverItsHalfDarkenedEdge) {
  toolkit::HeadlessRuntime<Nothing, int> app(scaled_view(1.0f, [] {
    return Element(toolkit::BoxFrame<int>(color_bar<int>(ACCENT_CYAN, 3.0f)).height(LengthRule::fixed(40.0f)));
  }));
  const Description view = app.describe();
  const std::vector<const Description*> frames = view.find_kind("BoxFrame");
  bool found_bar = false;
  for (const Description* frame : frames) {
    // A frame may have no colours at all, and front() on an empty vector is undefined, hence the
    // check before it.
    if (frame->facts.bounds.width == 3.0f && frame->facts.bounds.height == 40.0f &&
        !frame->facts.colors.empty() && frame->facts.colors.front() == ACCENT_CYAN) {
      found_bar = true;
    }
  }
  EXPECT_TRUE(found_bar) << view.to_text();
}

}  // namespace
}  // namespace ambrisk
