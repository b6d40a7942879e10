/*
 * Tests the vertical drawbar slider and the horizontal parameter slider, from track geometry and
 * layout up to whole gestures. The script fixtures feed pointer, modifier and time events to a
 * ControlDriver, which applies the edits to the parameter and keeps widget state across rebuilds.
 * pushed() shows the edits of the latest event, which is why expectations follow directly after
 * the event they concern. Both fixtures check at the end that each Begin had its End.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/sliders/drawbar_slider.h"
#include "ambrisk/widgets/sliders/drawbar_slider_geometry.h"
#include "ambrisk/widgets/sliders/param_slider.h"
#include "ambrisk/widgets/sliders/param_slider_geometry.h"
#include "tests/ambrisk/widgets/control_driver.h"
#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

using toolkit::LengthRule;
using toolkit::Point;
using toolkit::Rect;
constexpr std::uint32_t kShift = toolkit::Modifiers::shift_bit;
constexpr std::uint32_t kCtrl = toolkit::Modifiers::ctrl_bit;

// The height is fill, so the size limits handed to the driver decide how long the track is.
// Without a label the slider shows its value all the time.
DrawbarSlider drawbar(framework::FloatParameter& parameter, bool with_label = true) {
  DrawbarSlider slider(parameter);
  if (with_label) slider.label = "8'";
  slider.accent = ACCENT;
  slider.cap_color = toolkit::Color{0.93f, 0.92f, 0.89f, 1.0f};
  slider.font = geist();
  slider.width = LengthRule::fixed(40.0f);
  slider.height = LengthRule::fill();
  return slider;
}

ParamSlider param_slider(framework::FloatParameter& parameter, bool with_label = true) {
  ParamSlider slider(parameter);
  if (with_label) slider.label = "Amount";
  slider.accent = ACCENT_BLUE;
  slider.font = geist();
  slider.width = LengthRule::fill();
  slider.height = LengthRule::fill();
  return slider;
}

// The track starts 6 pixels below the top and is 28 shorter than the bounds, so 128 gives 100. The
// cap runs downwards as the value falls: 26 + 0.75 * 100 = 101 for 0.25. Reading a pointer
// reverses this and clamps beyond either end.
TEST(DrawbarGeometry, TheTrackLeavesRoomForTheTextBand) {
  const DrawbarGeometry g = drawbar_geometry({10.0f, 20.0f, 40.0f, 128.0f});
  EXPECT_EQ(g.top, 26.0f);
  EXPECT_EQ(g.length, 100.0f);
  EXPECT_EQ(g.bottom, 126.0f);
  EXPECT_EQ(g.center_x, 30.0f);
  EXPECT_EQ(drawbar_cap_y(g, 1.0f), 26.0f);
  EXPECT_EQ(drawbar_cap_y(g, 0.25f), 101.0f);
  const SliderTrack track = drawbar_track(g);
  for (const auto& [y, value] : std::vector<std::pair<float, float>>{
           {0.0f, 1.0f}, {26.0f, 1.0f}, {76.0f, 0.5f}, {126.0f, 0.0f}, {300.0f, 0.0f}}) {
    EXPECT_FLOAT_EQ(track_pointer_value(track, {0.0f, y}), value) << y;
  }
}

// A track of length 0 cannot be divided by, so pointer value and fine change are both pinned to 0
// instead of becoming infinite or NaN.
TEST(DrawbarGeometry, TwentyEightPixelsOrLessLeaveNoTrack) {
  for (const float height : {28.0f, 20.0f, 0.0f}) {
    const DrawbarGeometry g = drawbar_geometry({0.0f, 0.0f, 40.0f, height});
    EXPECT_EQ(g.length, 0.0f) << height;
    EXPECT_EQ(drawbar_cap_y(g, 0.7f), 6.0f);  // bar and cap sit at the track top
    for (const float y : {-10.0f, 6.0f, 20.0f}) EXPECT_EQ(track_pointer_value(drawbar_track(g), {0.0f, y}), 0.0f);
    EXPECT_EQ(track_fine_change(drawbar_track(g), {0.0f, -50.0f}), 0.0f);
  }
}

// An inset of 6 at each side turns 112 into a track of 100 from x 16, and its centre lies 6 above
// the bottom edge at 51.
TEST(ParamSliderGeometry, TheTrackIsInsetAndAtLeastOneLong) {
  const ParamSliderGeometry g = param_slider_geometry({10.0f, 20.0f, 112.0f, 31.0f});
  EXPECT_EQ(g.left, 16.0f);
  EXPECT_EQ(g.length, 100.0f);
  EXPECT_EQ(g.center_y, 45.0f);
  EXPECT_EQ(param_slider_thumb_x(g, 0.3f), 46.0f);
  EXPECT_FLOAT_EQ(track_pointer_value(param_slider_track(g), {66.0f, 0.0f}), 0.5f);
  // A fine drag moves a tenth as far: 10 pixels on a track of 100 give 0.1 / 10 = 0.01. The
  // vertical 99 is ignored.
  EXPECT_FLOAT_EQ(track_fine_change(param_slider_track(g), {10.0f, 99.0f}), 0.01f);
  for (const float width : {12.9f, 12.0f, 4.0f}) {
    // 12.9 would leave 0.9 and 4.0 a negative length. The minimum of 1 keeps divisions by the
    // length defined.
    EXPECT_EQ(param_slider_geometry({0.0f, 0.0f, width, 12.0f}).length, 1.0f) << width;
  }
}

// A fill or shrink height gives the content height, 31 with the label row and 12 without, and does
// not stretch to the 400 on offer. A fixed height wins over that, and the limits cap the result,
// as with 31 cut to 25.
TEST(SliderLayout, ParamSliderHeightFollowsTheLabelUnlessFixed) {
  test_support::TestParameters params;
  struct Case {
    bool label;
    LengthRule height;
    float max_height;
    float expected;
  };
  for (const Case& c :
       {Case{true, LengthRule::fill(), 400.0f, 31.0f}, Case{false, LengthRule::fill(), 400.0f, 12.0f},
        Case{false, LengthRule::fixed(20.0f), 400.0f, 20.0f}, Case{true, LengthRule::shrink(), 25.0f, 25.0f}}) {
    ParamSlider slider = param_slider(params.linear, c.label);
    slider.height = c.height;
    ControlDriver<ParamSlider> driver(slider, {0.0f, 0.0f}, toolkit::SizeLimits::loose({200.0f, c.max_height}));
    EXPECT_EQ(driver.bounds().size(), (toolkit::Size{200.0f, c.expected}));
  }
}

TEST(SliderLayout, TheTwoSlidersKeepTheirOwnStateTags) {
  test_support::TestParameters params;
  EXPECT_NE(drawbar(params.linear).state_tag(), param_slider(params.linear).state_tag());
}

class DrawbarScript : public ::testing::Test {
 protected:
  // Catches a Begin without its End in any script, including gestures cut short by a rebuild or a
  // second press.
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }
  float value() const { return params_.linear.normalized(); }

  // Declared before the driver because the slider is built on params_.linear.
  test_support::TestParameters params_;
  // Bounds (10, 20, 40, 128): track from y 26 to 126 on x 30.
  ControlDriver<DrawbarSlider> driver_{
      drawbar(params_.linear), {10.0f, 20.0f}, toolkit::SizeLimits::exact({40.0f, 128.0f})};
};

TEST_F(DrawbarScript, APressJumpsToThePointerAndTheDragFollows) {
  driver_.move_to({30.0f, 76.0f});
  driver_.press();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear)}));  // already at 0.5
  EXPECT_TRUE(driver_.signals().captured);
  EXPECT_TRUE(driver_.signals().redraw);
  // The track is 100 long and ends at 126, so y 51 is 75 / 100. The next move shows that x plays
  // no part and that a pointer above the track gives 1.
  driver_.move_to({30.0f, 51.0f});
  EXPECT_FLOAT_EQ(value(), 0.75f);
  driver_.move_to({90.0f, 0.0f});
  EXPECT_FLOAT_EQ(value(), 1.0f);
  driver_.release();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
  // The release belongs to the drag, so the event is still captured although the gesture has
  // ended.
  EXPECT_TRUE(driver_.signals().captured);
}

TEST_F(DrawbarScript, APressWhileADragIsOpenClosesItFirst) {
  driver_.move_to({30.0f, 76.0f});
  driver_.press();
  // Puts the two presses too far apart in time to count as a double click, which would reset the
  // value instead of starting a drag.
  driver_.advance(std::chrono::seconds(1));
  driver_.move_to({30.0f, 51.0f});
  driver_.press();  // the release of the first press never came
  // No Set follows the new Begin: the move already brought the value to 0.75, the same as at the
  // pressed position.
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear), ParamEdit::begin(params_.linear)}));
  driver_.release();
}

TEST_F(DrawbarScript, ADragThatChangesNothingStillCapturesAndRedraws) {
  DrawbarSlider stepped = drawbar(params_.stepped);  // 0..8 in steps of 1, at 4
  driver_.rebuild(stepped);
  driver_.move_to({30.0f, 76.0f});
  driver_.press();
  // One pixel up is 0.51, or 4.08 of 8 steps, which snaps to the current 4.
  driver_.move_to({30.0f, 75.0f});
  EXPECT_TRUE(driver_.pushed().empty());
  EXPECT_TRUE(driver_.signals().captured);
  EXPECT_TRUE(driver_.signals().redraw);
  driver_.release();
}

TEST_F(DrawbarScript, ShiftContinuesAtATenthAndReleasingItContinuesWithoutAJump) {
  driver_.move_to({30.0f, 76.0f});
  driver_.press();
  driver_.set_modifiers(kShift);
  driver_.move_to({30.0f, 66.0f});  // anchors the fine drag: no motion yet
  EXPECT_FLOAT_EQ(value(), 0.5f);
  driver_.move_to({30.0f, 46.0f});  // 20 pixels up at a tenth of 100 pixels per range
  EXPECT_FLOAT_EQ(value(), 0.52f);
  // Leaving fine mode stores the offset 0.52 - 0.8 = -0.28, since the pointer at y 46 reads 0.8.
  // The same position then gives 0.52 again, and y 36 gives 0.9 - 0.28 = 0.62.
  driver_.set_modifiers(0);
  EXPECT_TRUE(driver_.pushed().empty());
  driver_.move_to({30.0f, 46.0f});
  EXPECT_TRUE(driver_.pushed().empty());  // continues from the fine value
  driver_.move_to({30.0f, 36.0f});
  EXPECT_FLOAT_EQ(value(), 0.62f);
  driver_.release();
}

TEST_F(DrawbarScript, AShiftPressDoesNotMoveTheValue) {
  driver_.set_modifiers(kShift);
  // The bottom of the track, where a plain press would have set 0.
  driver_.move_to({30.0f, 126.0f});
  driver_.press();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear)}));
  driver_.release();
}

TEST_F(DrawbarScript, CtrlPressAndDoubleClickResetWithoutADrag) {
  // Moves the value off its default of 0.5 so that the reset has something to set.
  params_.linear.set_normalized(0.9f);
  driver_.set_modifiers(kCtrl);
  driver_.move_to({30.0f, 100.0f});
  driver_.press();
  EXPECT_EQ(driver_.pushed(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::set(params_.linear, 0.5f),
                                    ParamEdit::end(params_.linear)}));
  EXPECT_FALSE(driver_.state<DrawbarSlider::State>().drag.dragging);
  // A reset opens and closes its gesture within the press, so moving with the button still down
  // must not change the value.
  driver_.move_to({30.0f, 40.0f});
  EXPECT_TRUE(driver_.pushed().empty());
  driver_.release();
  driver_.set_modifiers(0);
  // Keeps the plain press from forming a double click with the ctrl press before it.
  driver_.advance(std::chrono::seconds(1));
  driver_.press();  // a plain press: the value jumps, then the quick second press resets
  driver_.release();
  // The first press at y 40 set 0.86. This one follows without time passing, so it counts as the
  // second half of a double click and resets to 0.5.
  driver_.press();
  EXPECT_EQ(driver_.pushed(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::set(params_.linear, 0.5f),
                                    ParamEdit::end(params_.linear)}));
  driver_.release();
  driver_.advance(std::chrono::seconds(1));
  // At y 76 the pointer reads 0.5, so the first press leaves the value at the default and the
  // reset has no change to set.
  driver_.move_to({30.0f, 76.0f});
  driver_.press();
  driver_.release();
  driver_.press();  // at the default: Begin and End only
  EXPECT_EQ(driver_.pushed(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::end(params_.linear)}));
  driver_.release();
}

// A rebuild alone sends nothing. The open gesture is recorded in the widget's state, and the next
// event finds the slider disabled and sends the End in place of a Set for y 40. Without it the
// parameter would stay in an open gesture.
TEST_F(DrawbarScript, DisablingMidDragEndsTheGestureAtTheNextEvent) {
  driver_.move_to({30.0f, 76.0f});
  driver_.press();
  DrawbarSlider disabled = drawbar(params_.linear);
  disabled.disabled = true;
  driver_.rebuild(disabled);
  driver_.move_to({30.0f, 40.0f});
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
  EXPECT_FALSE(driver_.signals().captured);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
  driver_.press();
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(DrawbarScript, AMoveWithoutACursorPositionLeavesTheDragWhereItIs) {
  driver_.move_to({30.0f, 51.0f});
  driver_.press();
  EXPECT_FLOAT_EQ(value(), 0.75f);
  // The missing position must not be read as some coordinate such as 0, which would throw the
  // value to the top of the track.
  driver_.move_without_cursor();
  EXPECT_TRUE(driver_.pushed().empty());
  EXPECT_FLOAT_EQ(value(), 0.75f);
  driver_.release();  // still without a position: ends at the last known one
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
  EXPECT_FLOAT_EQ(value(), 0.75f);
  EXPECT_FALSE(driver_.state<DrawbarSlider::State>().drag.dragging);
}

// The End goes to params_.linear, where the gesture began, and not to the slider's new parameter.
// The old drag does not carry on with params_.skewed, so neither the move nor the release sends it
// an edit.
TEST_F(DrawbarScript, ARebuildOnAnotherParameterEndsTheRecordedGesture) {
  driver_.move_to({30.0f, 51.0f});
  driver_.press();
  driver_.rebuild(drawbar(params_.skewed));
  driver_.move_to({30.0f, 40.0f});
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(DrawbarScript, TheCursorIsAHandOverTheSliderAndWhileDragging) {
  driver_.move_to({200.0f, 40.0f});
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
  driver_.move_to({30.0f, 76.0f});
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::PointingHand);
  driver_.press();
  // Far outside the bounds, the open drag alone keeps the hand.
  driver_.move_to({200.0f, 40.0f});
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::PointingHand);
  driver_.release();
}

// The bar keeps its 4 pixel width around x 30 and reaches 2 pixels past the track end at 126, so
// at length 0 it is still a dot from 124 to 128.
TEST_F(DrawbarScript, AtZeroAFourByFourDotStaysAtTheEmptyEnd) {
  params_.linear.set_normalized(0.0f);
  const std::vector<toolkit::Quad> bar = driver_.draw().quads_of(ACCENT);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].bounds, (Rect{28.0f, 124.0f, 4.0f, 4.0f}));
}

TEST_F(DrawbarScript, TheLabelGivesWayToTheValueWhileHoveredOrDragged) {
  params_.linear.set_normalized(0.25f);
  // Draws afresh on each call, so every check sees the state left by the latest event.
  const auto text = [this] { return driver_.draw().texts().at(0); };
  EXPECT_EQ(text().content, "8'");
  EXPECT_EQ(text().color, TEXT_MUTED);
  EXPECT_EQ(text().position, (Point{30.0f, 140.0f}));
  // This is where the cap sits for 0.25: 26 + 75 = 101. Pressing there leaves the value alone, so
  // the text stays 0.25 through the drag.
  driver_.move_to({30.0f, 101.0f});
  EXPECT_EQ(text().content, "0.25");
  EXPECT_EQ(text().font, geist_mono());
  EXPECT_EQ(text().color, TEXT);
  driver_.press();
  // Off the slider, so the accent colour comes from the drag and not from hovering.
  driver_.move_to({200.0f, 101.0f});
  EXPECT_EQ(text().color, ACCENT);
  EXPECT_EQ(driver_.draw().quads_of(toolkit::Color::transparent()).size(), 1u);  // the drag outline
  driver_.release();
  driver_.rebuild(drawbar(params_.linear, false));
  EXPECT_EQ(text().content, "0.25");  // without a label the value always shows
}

class ParamSliderScript : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }
  float value() const { return params_.linear.normalized(); }

  test_support::TestParameters params_;
  // Bounds (10, 20, 112, 31): track from x 16 to 116 on y 45.
  ControlDriver<ParamSlider> driver_{
      param_slider(params_.linear), {10.0f, 20.0f}, toolkit::SizeLimits::loose({112.0f, 400.0f})};
};

TEST_F(ParamSliderScript, DragsAndFineDragsRunAlongTheTrack) {
  driver_.move_to({26.0f, 45.0f});
  driver_.press();
  EXPECT_EQ(driver_.pushed(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::set(params_.linear, 0.1f)}));
  // Only x counts on this track: 46 is 30 pixels in, or 0.3, although y has left the slider.
  driver_.move_to({46.0f, 10.0f});
  EXPECT_FLOAT_EQ(value(), 0.3f);
  driver_.set_modifiers(kShift);
  // The first move with shift held sets the fine anchor and leaves the value alone. The next 50
  // pixels then add 0.5 / 10 = 0.05.
  driver_.move_to({46.0f, 10.0f});
  driver_.move_to({96.0f, 10.0f});
  EXPECT_FLOAT_EQ(value(), 0.35f);
  // The offset is taken at the last pointer position, x 96, which reads 0.8: 0.35 - 0.8 = -0.45.
  // At x 106 that gives 0.9 - 0.45 = 0.45. An offset taken only at the next move would swallow its
  // 10 pixels.
  driver_.set_modifiers(0);
  driver_.move_to({106.0f, 10.0f});
  EXPECT_FLOAT_EQ(value(), 0.45f);
  driver_.release();
}

// Both texts align with the outer bounds, x 10 and 122, rather than with the inset track. The
// value is right-aligned, so its position is its right edge and a longer number grows to the left.
TEST_F(ParamSliderScript, WithALabelTheRowShowsLabelAndValue) {
  params_.linear.set_normalized(0.25f);
  const std::vector<toolkit::TextRecord> texts = driver_.draw().texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].content, "Amount");
  EXPECT_EQ(texts[0].position, (Point{10.0f, 27.5f}));
  EXPECT_EQ(texts[1].content, "0.25");
  EXPECT_EQ(texts[1].align_x, toolkit::HorizontalAlignment::Right);
  EXPECT_EQ(texts[1].position, (Point{122.0f, 27.5f}));
}

// Unlike the drawbar, this slider drops the value together with the label.
TEST_F(ParamSliderScript, WithoutALabelNoTextIsDrawn) {
  driver_.rebuild(param_slider(params_.linear, false));
  EXPECT_TRUE(driver_.draw().texts().empty());
}

// A centered fill runs from the middle of the track to the value. At 0.5 both are x 66, so the
// fill shrinks to 4 by 4 around (66, 45), where a normal fill would start at x 16.
TEST_F(ParamSliderScript, ACenteredFillAtTheMiddleIsTheDot) {
  ParamSlider centered = param_slider(params_.linear);
  centered.centered = true;
  driver_.rebuild(centered);
  const std::vector<toolkit::Quad> fill = driver_.draw().quads_of(ACCENT_BLUE);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].bounds, (Rect{64.0f, 43.0f, 4.0f, 4.0f}));
}

TEST_F(ParamSliderScript, AMoveWithoutACursorPositionLeavesTheDragWhereItIs) {
  driver_.move_to({96.0f, 45.0f});
  driver_.press();
  driver_.move_without_cursor();
  EXPECT_TRUE(driver_.pushed().empty());
  // x 96 is 80 pixels into the track, so the press set 0.8 and the move without a position kept
  // it.
  EXPECT_FLOAT_EQ(value(), 0.8f);
  driver_.release();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
}

}  // namespace
}  // namespace ambrisk
