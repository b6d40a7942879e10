/*
 * Checks the segmented control in layers: the segment rectangles and hit test on bare numbers,
 * then the mapping between parameter values and options, then a whole control driven by pointer
 * events. The select_segment tests send their edits to a RecordingShell, which keeps them without
 * changing the parameter. The ControlDriver tests do change it, so a later expectation can read
 * the new value. The OctaveScript tests share one five-option control and end with a check that
 * each opened gesture was closed.
 */
#include "ambrisk/widgets/segmented/segmented.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/segmented/segmented_geometry.h"
#include "tests/ambrisk/widgets/control_driver.h"
#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

using toolkit::LengthRule;
using toolkit::Point;
using toolkit::Rect;

framework::EnumParameter four_modes() {
  // Four choices sit a third apart on the normalized scale, so option 3 is 1.0 and option 0, the
  // start value here, is 0.0.
  return framework::EnumParameter("Mode", 0, {"LP", "HP", "BP", "Notch"}, {"lp", "hp", "bp", "notch"});
}

SegmentedControl text_control(framework::ParameterRef parameter, std::vector<SegmentOption> options, float width) {
  SegmentedControl control(parameter);
  control.options = std::move(options);
  control.width = LengthRule::fixed(width);
  control.font = geist();
  return control;
}

// The width splits into a 2 pixel inset at each end, 2 pixel gaps and equal segments: 152 - 4
// leaves 148, less two gaps is 144, so each of three segments is 48 wide and starts 50 after the
// one before.
TEST(SegmentedGeometry, ThreeOptionsOnAHundredAndFiftyTwoPixels) {
  const Rect bounds{10.0f, 20.0f, 152.0f, 28.0f};
  const std::vector<float> lefts{12.0f, 62.0f, 112.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(segment_rect(bounds, 3, i), (Rect{lefts[i], 22.0f, 48.0f, 24.0f})) << i;
  }
  EXPECT_EQ(segment_rect(bounds, 0, 0).width, 148.0f);  // no options counts as one
}

// A segment owns its left and top edges but not its right and bottom ones. Segment 0 spans x 12 to
// 60, so 59.9 hits it, 60.0 and 61.9 fall in the gap, and 62.0 is already segment 1. Vertically 22
// up to 46 counts, which puts 21.9 and 46.0 in the inset.
TEST(SegmentedGeometry, GapsAndInsetsHitNothing) {
  const Rect bounds{10.0f, 20.0f, 152.0f, 28.0f};
  struct Case {
    Point p;
    std::optional<std::size_t> hit;
  };
  for (const Case& c : {Case{{12.0f, 22.0f}, 0}, Case{{59.9f, 30.0f}, 0}, Case{{60.0f, 30.0f}, std::nullopt},
                        Case{{61.9f, 30.0f}, std::nullopt}, Case{{62.0f, 30.0f}, 1}, Case{{80.0f, 21.9f}, std::nullopt},
                        Case{{80.0f, 45.9f}, 1}, Case{{80.0f, 46.0f}, std::nullopt}, Case{{11.0f, 30.0f}, std::nullopt},
                        Case{{160.0f, 30.0f}, std::nullopt}}) {
    EXPECT_EQ(segment_at(bounds, 3, c.p), c.hit) << c.p.x << ", " << c.p.y;
  }
}

// The option is the value times the step count, rounded with halves going up: 0.5 of 3 steps is
// 1.5 and gives 2. Values outside 0 to 1 clamp to the end options, NaN gives the first option, and
// 0 steps behaves as 1, so 0.9 gives 1.
TEST(SegmentedGeometry, TheOptionAValueSelects) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value;
    std::uint32_t steps;
    std::size_t option;
  };
  for (const Case& c : {Case{0.4f, 1, 0}, Case{0.5f, 1, 1}, Case{0.5f, 3, 2}, Case{0.75f, 4, 3}, Case{1.4f, 4, 4},
                        Case{-0.3f, 4, 0}, Case{nan, 4, 0}, Case{0.9f, 0, 1}}) {
    EXPECT_EQ(option_for_value(c.value, c.steps), c.option) << c.value << " of " << c.steps;
  }
}

TEST(SegmentedParameters, OptionIndexByKind) {
  test_support::TestParameters params;
  framework::EnumParameter modes = four_modes();
  modes.set_plain(2.0f);
  EXPECT_EQ(option_index(modes), 2u);
  // On a range of -2 to 2 the index counts from the minimum, so plain 1 is option 3.
  params.integer.set_plain(1.0f);
  EXPECT_EQ(option_index(params.integer), 3u);
  params.toggle.set_plain(1.0f);
  EXPECT_EQ(option_index(params.toggle), 1u);
}

TEST(SegmentedParameters, SelectSegmentSetsOnlyARealChange) {
  test_support::TestParameters params;
  framework::EnumParameter modes = four_modes();
  toolkit::FakeClock clock;
  test_support::RecordingShell<ParamEdit> recording(clock);
  // Option 3 of four is sent as 3 / 3 = 1.0, on the normalized scale and not as the index.
  select_segment(recording.shell(), modes, 3);
  EXPECT_EQ(recording.messages(),
            (std::vector<ParamEdit>{ParamEdit::begin(modes), ParamEdit::set(modes, 1.0f), ParamEdit::end(modes)}));
  recording.next_event();
  // The shell did not apply the edit above, so the parameter is still at option 0 and this selects
  // the current value. The gesture is still opened and closed, without a Set between.
  select_segment(recording.shell(), modes, 0);
  EXPECT_EQ(recording.messages(), (std::vector<ParamEdit>{ParamEdit::begin(modes), ParamEdit::end(modes)}));
  recording.next_event();
  select_segment(recording.shell(), params.toggle, 1);
  EXPECT_EQ(recording.messages(),
            (std::vector<ParamEdit>{ParamEdit::begin(params.toggle), ParamEdit::set(params.toggle, 1.0f),
                                    ParamEdit::end(params.toggle)}));
  recording.next_event();
  // The toggle is likewise still off, so the two messages are Begin and End.
  select_segment(recording.shell(), params.toggle, 0);
  EXPECT_EQ(recording.messages().size(), 2u);
}

// The frame must not stretch around a control of fixed or shrinking width. A fill portion becomes
// a plain fill on the frame, so the portion's weight of 2 does not carry over.
TEST(SegmentedContainer, FillsOnlyWhenTheControlFills) {
  test_support::TestParameters params;
  struct Case {
    LengthRule width;
    LengthRule expected;
  };
  for (const Case& c :
       {Case{LengthRule::fill(), LengthRule::fill()}, Case{LengthRule::fill_portion(2), LengthRule::fill()},
        Case{LengthRule::fixed(150.0f), LengthRule::shrink()}, Case{LengthRule::shrink(), LengthRule::shrink()}}) {
    SegmentedControl control = text_control(params.toggle, {"Run", "Brake"}, 110.0f);
    control.width = c.width;
    const toolkit::Element<ParamEdit> frame = container_of_segmented(std::move(control));
    EXPECT_EQ(frame.widget().size_rule(), (toolkit::SizeRules{c.expected, LengthRule::shrink()}));
  }
}

class OctaveScript : public ::testing::Test {
 protected:
  // A gesture left open by any script fails here, even if the test body itself looks only at
  // single events.
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  // Declared before the driver, whose control is built on params_.integer and must not outlive it.
  test_support::TestParameters params_;
  // An integer -2..2 as five options on (10, 20, 152, 28): segments 28 wide, 30 apart from x 12.
  ControlDriver<SegmentedControl> driver_{text_control(params_.integer, {"−2", "−1", "0", "+1", "+2"}, 152.0f)};
  // The centre of segment i: 12 plus half of 28 is 26, then 30 per segment. The y of 34 is the
  // middle of the 28 pixel height starting at 20.
  static Point segment(int i) { return {26.0f + 30.0f * static_cast<float>(i), 34.0f}; }
};

// Index 3 of four steps is 0.75 normalized, which the integer range turns into plain 1. The log
// spans the whole click, so it also shows that the release adds no further edit.
TEST_F(OctaveScript, AClickOnTheFourthOptionSelectsIt) {
  driver_.click_at(segment(3));
  EXPECT_EQ(driver_.log(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.integer), ParamEdit::set(params_.integer, 0.75f),
                                    ParamEdit::end(params_.integer)}));
  EXPECT_EQ(params_.integer.plain(), 1.0f);
}

// Unlike a direct select_segment call on the current option, the control does not send even an
// empty Begin and End pair here. It still captures the pointer until the release.
TEST_F(OctaveScript, AClickOnTheSelectedOptionPushesNothingButCaptures) {
  driver_.move_to(segment(2));
  driver_.press();
  EXPECT_TRUE(driver_.pushed().empty());
  EXPECT_TRUE(driver_.signals().captured);
  driver_.release();
  EXPECT_FALSE(driver_.signals().captured);
}

TEST_F(OctaveScript, APressInAGapIsIgnored) {
  // Segment 0 ends at x 40 and segment 1 starts at 42, so 41 lies between them.
  driver_.move_to({41.0f, 34.0f});
  driver_.press();
  EXPECT_FALSE(driver_.signals().captured);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
  driver_.move_to(segment(1));
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::PointingHand);
}

// A redraw is tied to a change of the hovered option, not to motion. The second move stays within
// segment 0, which spans x 12 to 40. Losing the cursor position counts as a change too, from
// segment 1 to none.
TEST_F(OctaveScript, HoverRedrawsOnlyWhenTheSegmentChanges) {
  driver_.move_to(segment(0));
  EXPECT_EQ(driver_.redraws(), 1u);
  driver_.move_to({segment(0).x + 5.0f, 30.0f});
  EXPECT_EQ(driver_.redraws(), 1u);
  driver_.move_to(segment(1));
  EXPECT_EQ(driver_.redraws(), 2u);
  driver_.move_without_cursor();
  EXPECT_EQ(driver_.redraws(), 3u);
  EXPECT_FALSE(driver_.state<SegmentedControl::State>().hovered.has_value());
}

// The integer starts at 0, so option 2 is the selected one. Hover brightens the text of option 4
// to TEXT but leaves the heavier font to the selection. Its highlight starts at 12 + 4 * 30 = 132.
TEST_F(OctaveScript, TheSelectedSegmentIsRaisedAndTheHoveredOneLit) {
  driver_.move_to(segment(4));
  const toolkit::RecordingPainter& painter = driver_.draw();
  const std::vector<toolkit::Quad> hover = painter.quads_of(HIGHLIGHT_A035);
  ASSERT_EQ(hover.size(), 1u);
  EXPECT_EQ(hover[0].bounds, (Rect{132.0f, 22.0f, 28.0f, 24.0f}));
  const std::vector<toolkit::TextRecord> texts = painter.texts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[2].font, geist(toolkit::FontWeight::Medium));
  EXPECT_EQ(texts[2].color, TEXT);
  EXPECT_EQ(texts[1].font, geist());
  EXPECT_EQ(texts[1].color, TEXT_MUTED);
  EXPECT_EQ(texts[4].color, TEXT);
  EXPECT_EQ(texts[4].position, (Point{146.0f, 34.0f}));
}

TEST(SegmentedDraw, WaveIconsTakeTheAccentWhenSelected) {
  test_support::TestParameters params;
  SegmentedControl control(params.toggle);
  // Each icon is a function of phase, sampled by the control: one full sine cycle and a rising
  // ramp from -1 to 1 over phase 0 to 1.
  control.options = {WaveOption{[](float phase) { return std::sin(phase * 6.2831853f); }},
                     WaveOption{[](float phase) { return 2.0f * phase - 1.0f; }}};
  control.width = LengthRule::fixed(84.0f);
  control.accent = ACCENT_GREEN;
  ControlDriver<SegmentedControl> driver(control);
  const toolkit::RecordingPainter& painter = driver.draw();
  EXPECT_TRUE(painter.texts().empty());
  std::size_t accent_strokes = 0;
  std::size_t muted_strokes = 0;
  for (const auto& call : painter.geometries()) {
    for (const toolkit::FrameCommand& command : call.geometry.commands()) {
      const auto* stroke = std::get_if<toolkit::StrokeCommand>(&command);
      // Geometry can hold commands other than strokes, and those carry no stroke colour to count.
      if (stroke == nullptr) continue;
      const toolkit::Color colour = std::get<toolkit::Color>(stroke->stroke.paint);
      // The comparison adds 1 on a match and 0 otherwise.
      accent_strokes += colour == ACCENT_GREEN;
      muted_strokes += colour == TEXT_MUTED;
    }
  }
  EXPECT_GT(muted_strokes, 0u);  // option 1 is not selected: the toggle is off
  EXPECT_GT(accent_strokes, 0u);
}

TEST(SegmentedLayout, TwentyEightHighAndTheWidthRule) {
  test_support::TestParameters params;
  // The driver is given no size limits here, so the fixed width of 110 and the control's own
  // height of 28 decide the size.
  ControlDriver<SegmentedControl> driver(text_control(params.toggle, {"Run", "Brake"}, 110.0f), {0.0f, 0.0f});
  EXPECT_EQ(driver.bounds().size(), (toolkit::Size{110.0f, 28.0f}));
}

}  // namespace
}  // namespace ambrisk
