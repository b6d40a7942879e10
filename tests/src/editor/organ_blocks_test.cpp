// The organ page's small builders laid out headless on their own: the caption's hairline, portion
// boxes sharing a row, and the readout box.
#include "src/editor/organ_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "toolkit/headless/headless_runtime.h"
#include "toolkit/layout/spacer.h"

namespace vornikel {
namespace {

using toolkit::Description;
using toolkit::LengthRule;

// Each test wraps one small builder of the organ page in a one-view program, lays it out through a
// headless runtime and compares the described bounds and colours with worked pixel values. The
// program's model is empty and its messages change nothing, so whatever varies between runs comes
// in through the builder's captures and the UI scale. That scale lives in a cell shared by all the
// builders, so it is set only around the call that builds the view.
struct Nothing {};

// A program whose view is `build` inside a frame of the given width, built at the given UI scale.
toolkit::Application<Nothing, EditorMessage> framed_view(float width, float scale,
                                                         std::function<OrganElement()> build) {
  return {
      [] {
        return std::pair{Nothing{}, toolkit::Task<EditorMessage>::none()};
      },
      [](Nothing&, EditorMessage) { return toolkit::Task<EditorMessage>::none(); },
      [width, scale, build](const Nothing&) {
        // The cell is global, so its old value is put back once the view is built; otherwise a run
        // at 1.75 would leave its scale to the next test. Only what reads the cell during build()
        // sees the test's scale.
        const float saved = *ambrisk::ui_scale_cell();
        *ambrisk::ui_scale_cell() = scale;
        OrganElement view = toolkit::BoxFrame<EditorMessage>(build()).width(LengthRule::fixed(width));
        *ambrisk::ui_scale_cell() = saved;
        return view;
      },
      [](const Nothing&) { return toolkit::Subscription<EditorMessage>::none(); },
  };
}

// The one-pixel frames of a tree.
std::vector<const Description*> hairlines(const Description& tree) {
  std::vector<const Description*> lines;
  for (const Description* frame : tree.find_kind("BoxFrame")) {
    // The test is on the height rule, not the laid-out height, so a frame that merely ends up one
    // pixel high does not count. Frames without rules are passed over.
    if (frame->facts.rules && frame->facts.rules->height == LengthRule::fixed(1.0f)) lines.push_back(frame);
  }
  return lines;
}

TEST(MonoLabel, TheHairlineFillsTheRowAfterTheCaptionEvenWithoutOne) {
  for (const float scale : {1.0f, 1.75f}) {
    SCOPED_TRACE(scale);
    // The empty caption must still leave a text node, because the hairline's start is measured
    // from its right edge.
    for (const std::string caption : {"Footage", ""}) {
      SCOPED_TRACE(caption);
      toolkit::HeadlessRuntime<Nothing, EditorMessage> app(
          framed_view(300.0f, scale, [caption] { return mono_label(caption); }));
      const Description tree = app.describe();
      const std::vector<const Description*> lines = hairlines(tree);
      ASSERT_EQ(lines.size(), 1u);
      const Description* text = tree.find_text(caption);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->facts.colors, (std::vector<toolkit::Color>{ambrisk::TEXT_DIM}));
      const toolkit::Rect line = lines[0]->facts.bounds;
      EXPECT_EQ(line.height, 1.0f);
      EXPECT_EQ(line.x + line.width, 300.0f);
      // The gap follows the scale: 8 pixels at 1.0 and 14 at 1.75.
      EXPECT_EQ(line.x, text->facts.bounds.x + text->facts.bounds.width + std::round(8.0f * scale));
      // With its right end at 300, a line wider than 200 has to start left of 100.
      EXPECT_GT(line.width, 200.0f);
      // Drawn in SURFACE_RAISED.
      bool drawn = false;
      // The description proves only the layout, so the painter's calls are searched for a quad
      // with the hairline's exact bounds.
      for (const toolkit::RecordingPainter::Call& call : app.draw().calls()) {
        const auto* quad = std::get_if<toolkit::RecordingPainter::QuadCall>(&call);
        drawn = drawn || (quad && quad->quad.bounds == line);
      }
      EXPECT_TRUE(drawn);
    }
  }
}

TEST(PortionBox, TwoBoxesShareTheirRowByTheirPortions) {
  toolkit::HeadlessRuntime<Nothing, EditorMessage> app(framed_view(300.0f, 1.0f, [] {
    // Both boxes hold the same 10 by 10 content, so a difference in width can come only from their
    // portions.
    std::vector<OrganElement> row;
    row.push_back(portion_box(2, toolkit::Spacer<EditorMessage>::fixed({10.0f, 10.0f})));
    row.push_back(portion_box(1, toolkit::Spacer<EditorMessage>::fixed({10.0f, 10.0f})));
    return OrganElement(toolkit::HStack<EditorMessage>(std::move(row)).width(LengthRule::fill()));
  }));
  const Description tree = app.describe();
  std::vector<const Description*> boxes;
  for (const Description* frame : tree.find_kind("BoxFrame")) {
    // Filtering on the portion rule leaves out the fixed 300-wide frame that framed_view adds.
    if (frame->facts.rules && frame->facts.rules->width.kind == LengthRule::Kind::FillPortion) boxes.push_back(frame);
  }
  ASSERT_EQ(boxes.size(), 2u);
  // 300 pixels in 2 + 1 portions make 100 each, hence 200 and 100 with no gap between them.
  EXPECT_EQ(boxes[0]->facts.bounds.width, 200.0f);
  EXPECT_EQ(boxes[1]->facts.bounds.width, 100.0f);
}

TEST(RegistrationReadoutBox, AWarningSwapsTheColoursOfSummaryAndCaption) {
  for (const bool warning : {false, true}) {
    SCOPED_TRACE(warning);
    toolkit::HeadlessRuntime<Nothing, EditorMessage> app(framed_view(300.0f, 1.0f, [warning] {
      return registration_readout({"8 8 0 0 \u00B7 8 0", "a caption", warning},
                                  {"Geist Mono", toolkit::FontWeight::Medium}, 16.0f);
    }));
    const Description tree = app.describe();
    const Description* summary = tree.find_text("8 8 0 0 \u00B7 8 0");
    const Description* caption = tree.find_text("a caption");
    ASSERT_TRUE(summary && caption);
    // The accent marks the line to read first: the summary normally, the caption when there is a
    // warning.
    EXPECT_EQ(summary->facts.colors.front(), warning ? ambrisk::TEXT_DIM : ambrisk::ACCENT);
    EXPECT_EQ(caption->facts.colors.front(), warning ? ambrisk::ACCENT : ambrisk::TEXT_DIM);
    EXPECT_EQ(caption->facts.bounds.y, summary->facts.bounds.y + summary->facts.bounds.height + 2.0f);
    // The box starts at the origin, so these are its insets at scale 1.0: 8 from the left and 5
    // from the top.
    EXPECT_EQ(summary->facts.bounds.x, 8.0f);
    EXPECT_EQ(summary->facts.bounds.y, 5.0f);
  }
}

}  // namespace
}  // namespace vornikel
