/*
 * Plays mouse, wheel and modifier scripts against an XY pad bound to delay parameters and checks
 * the edits, the parameter values and the drawing. The driver delivers each step to the pad and
 * carries the published edits into the parameters, so values() shows the effect at once. pushed()
 * is read for the latest step and log() for everything since it was last cleared. Changing a
 * fixture pointer or a modulation value has no effect until rebuild() hands the driver a new pad.
 * A drag is a begin and end pair on each axis, and every test's TearDown checks that the gestures
 * are balanced.
 */
#include "ambrisk/widgets/xy_pad/xy_pad.h"

#include <gtest/gtest.h>

#include <string>

#include "drevolt/params/fx/delay_params.h"
#include "tests/ambrisk/widgets/control_driver.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

constexpr toolkit::Color kColour{0.4f, 0.8f, 0.3f, 1.0f};
constexpr std::uint32_t kShift = toolkit::Modifiers::shift_bit;

drevolt::FxSettings delay_defaults() {
  drevolt::FxSettings s;
  // The double-click test expects feedback 0.4 and mix 0.3 back after a reset, and several others
  // compute from them, so a change here has to be carried into those numbers.
  s.delay_time = 0.5f;
  s.delay_feedback = 0.4f;
  s.delay_low_cut = 20.0f;
  s.delay_high_cut = 20000.0f;
  s.delay_mix = 0.3f;
  return s;
}

// The driver places the 240 × 240 pad at (10, 20); the pad proper is (26, 36, 208, 208). X drives the
// delay's feedback (0..0.95, linear), Y its mix, the wheel the mix too unless a test says otherwise.
class XyPadScript : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  XyPad pad() {
    // Reads the fixture's members as they are now. It also runs while driver_ is being
    // constructed, so all the members it uses must be declared above driver_.
    XyPad p(*x_, *y_, "Feedback", "Mix");
    p.mix_param = mix_;
    p.color = kColour;
    p.x_modulated = x_modulated_;
    p.y_modulated = y_modulated_;
    return p;
  }
  void rebuild() { driver_.rebuild(pad()); }
  // Turns normalized values into the pixel that stands for them, with v pointing up: at(0.25,
  // 0.75) is (78, 88).
  Point at(float u, float v) { return {26.0f + 208.0f * u, 36.0f + 208.0f * (1.0f - v)}; }
  XyValues values() const { return {x_->normalized(), y_->normalized()}; }
  const XyPadState& state() { return driver_.state<XyPadState>(); }
  std::vector<testing::RecordedStroke> strokes_of(toolkit::Color colour) {
    std::vector<testing::RecordedStroke> found;
    for (const testing::RecordedStroke& s : testing::recorded_strokes(driver_.draw())) {
      // Strokes whose paint is not a plain colour are passed over, where std::get would throw.
      // Every call draws again, so the answer fits the current state.
      const auto* paint = std::get_if<toolkit::Color>(&s.stroke.paint);
      if (paint && *paint == colour) found.push_back(s);
    }
    return found;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> found;
    for (const toolkit::TextRecord& t : driver_.draw().texts()) found.push_back(t.content);
    return found;
  }

  drevolt::DelayParams params_{delay_defaults()};
  // Held as pointers so that a test can put another parameter on an axis, or none on the wheel,
  // and then rebuild.
  framework::FloatParameter* x_ = &params_.fb;
  framework::FloatParameter* y_ = &params_.mix;
  framework::FloatParameter* mix_ = &params_.mix;
  std::optional<float> x_modulated_;
  std::optional<float> y_modulated_;
  ControlDriver<XyPad> driver_{pad(), {10.0f, 20.0f}, toolkit::SizeLimits::exact({240.0f, 240.0f})};
};

TEST_F(XyPadScript, APressOutsideTheBoundsDoesNothing) {
  driver_.move_to({300.0f, 100.0f});
  driver_.press();
  // The button is still down as the cursor enters the pad. A drag starts from a press inside and
  // not from entering with the button held.
  driver_.move_to({100.0f, 100.0f});
  driver_.release();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_FALSE(state().dragging);
}

TEST_F(XyPadScript, APressOnTheMarginJumpsToTheNearestEdge) {
  // This point is inside the widget, which starts at (10, 20), but left of and above the pad
  // proper at (26, 36). The margin accepts presses and gives the nearest corner.
  driver_.move_to({12.0f, 25.0f});
  driver_.press();
  EXPECT_TRUE(driver_.signals().captured);
  EXPECT_FLOAT_EQ(values().x, 0.0f);
  EXPECT_FLOAT_EQ(values().y, 1.0f);
  driver_.release();
}

TEST_F(XyPadScript, PlainPressJumpsDragMovesReleaseEndsBothInOrder) {
  driver_.move_to(at(0.25f, 0.75f));
  driver_.press();
  const std::vector<ParamEdit> pressed = driver_.pushed();
  ASSERT_EQ(pressed.size(), 4u);
  EXPECT_EQ(pressed[0], ParamEdit::begin(params_.fb));
  EXPECT_EQ(pressed[1], ParamEdit::begin(params_.mix));
  // The set edits are compared by parameter alone, because their values come from pixel arithmetic
  // and are checked with a tolerance below. Both begins come before the first set.
  EXPECT_EQ(pressed[2].parameter, framework::ParameterRef(params_.fb));
  EXPECT_EQ(pressed[3].parameter, framework::ParameterRef(params_.mix));
  EXPECT_NEAR(values().x, 0.25f, 1e-6f);
  EXPECT_NEAR(values().y, 0.75f, 1e-6f);
  driver_.move_to({-100.0f, 600.0f});  // left of and below the pad: the values hold at the edges
  EXPECT_TRUE(driver_.signals().captured);
  EXPECT_FLOAT_EQ(values().x, 0.0f);
  EXPECT_FLOAT_EQ(values().y, 0.0f);
  driver_.release();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.fb), ParamEdit::end(params_.mix)}));
  EXPECT_FALSE(state().dragging);
}

// Shift switches from absolute to relative movement. The press opens both gestures without a set,
// and then -41.6 px is a fifth of the pad, a tenth of which is 0.02. Upwards, 20.8 px gives 0.01.
TEST_F(XyPadScript, ShiftPressKeepsThePuckAndShiftDragMovesATenth) {
  driver_.set_modifiers(kShift);
  const XyValues before = values();
  driver_.move_to(at(0.9f, 0.1f));
  driver_.press();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.fb), ParamEdit::begin(params_.mix)}));
  EXPECT_EQ(values(), before);
  driver_.move_to({at(0.9f, 0.1f).x - 41.6f, at(0.9f, 0.1f).y - 20.8f});
  EXPECT_NEAR(values().x, before.x - 0.02f, 1e-5f);
  EXPECT_NEAR(values().y, before.y + 0.01f, 1e-5f);
  // Shift let go mid-drag: the values follow the cursor again.
  driver_.set_modifiers(0);
  driver_.move_to(at(0.6f, 0.2f));
  EXPECT_NEAR(values().x, 0.6f, 1e-5f);
  EXPECT_NEAR(values().y, 0.2f, 1e-5f);
  // Shift pressed again: fine steps from there.
  driver_.set_modifiers(kShift);
  // The fine step has to count from where the cursor was when Shift came back. Measured from the
  // original press at (0.9, 0.1), these 20.8 px would not give 0.61.
  driver_.move_to({at(0.6f, 0.2f).x + 20.8f, at(0.6f, 0.2f).y});
  EXPECT_NEAR(values().x, 0.61f, 1e-5f);
  driver_.release();
}

TEST_F(XyPadScript, DoubleClickResetsXThenYWithoutADrag) {
  driver_.click_at(at(0.8f, 0.9f));
  driver_.clear_log();
  driver_.move_to(at(0.8f, 0.9f));
  // With no time advanced and the cursor at the same place, this press makes a double click. Each
  // axis is reset in a complete gesture of its own, x before y, unlike a drag, which opens both
  // first.
  driver_.press();
  const std::vector<ParamEdit> pushed = driver_.pushed();
  ASSERT_EQ(pushed.size(), 6u);
  EXPECT_EQ(pushed[0], ParamEdit::begin(params_.fb));
  EXPECT_EQ(pushed[1].kind, ParamEdit::Set);
  EXPECT_EQ(pushed[2], ParamEdit::end(params_.fb));
  EXPECT_EQ(pushed[3], ParamEdit::begin(params_.mix));
  EXPECT_EQ(pushed[4].kind, ParamEdit::Set);
  EXPECT_EQ(pushed[5], ParamEdit::end(params_.mix));
  EXPECT_FLOAT_EQ(params_.fb.plain(), 0.4f);
  EXPECT_FLOAT_EQ(params_.mix.plain(), 0.3f);
  EXPECT_FALSE(state().dragging);
  driver_.move_to(at(0.1f, 0.1f));
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(XyPadScript, ADoubleClickAtTheDefaultsSetsNothing) {
  // A plain first click would jump to the middle and leave something to reset. Shift keeps the
  // values at their defaults, so the double click sends a begin and an end for each axis with no
  // set between them.
  driver_.set_modifiers(kShift);  // the first click keeps the values
  driver_.click_at(at(0.5f, 0.5f));
  driver_.clear_log();
  driver_.press();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.fb), ParamEdit::end(params_.fb),
                                                      ParamEdit::begin(params_.mix), ParamEdit::end(params_.mix)}));
  driver_.release();
}

TEST_F(XyPadScript, ModulationAboveTwoThousandthsShowsThePinkLineAndTheRing) {
  const toolkit::Color pink = ACCENT_PINK.with_alpha(0.7f);
  // The threshold is 0.002 of the normalized range: an offset of 0.0019 draws nothing, while 0.1
  // brings the line and the ring.
  x_modulated_ = values().x + 0.0019f;
  rebuild();
  EXPECT_TRUE(strokes_of(pink).empty());
  x_modulated_ = values().x + 0.1f;
  rebuild();
  const std::vector<testing::RecordedStroke> line = strokes_of(pink);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_FLOAT_EQ(line[0].stroke.width, 1.5f);
  EXPECT_EQ(strokes_of(TEXT_MUTED).size(), 1u);
  // The puck is on the modulated position, the ring on the parameter's own.
  const Point puck = at(*x_modulated_, values().y);
  bool puck_found = false;
  for (const toolkit::Quad& q : driver_.draw().quads_of(kColour)) {
    // Width 12 is the puck at rest. Both width and centre are tested because other quads may have
    // the pad's colour too.
    puck_found = puck_found || (q.bounds.width == 12.0f && std::abs(q.bounds.center().x - puck.x) < 1e-3f);
  }
  EXPECT_TRUE(puck_found);
  x_modulated_.reset();
  // A negative offset on the other axis shows the line as well, so the distance counts and not its
  // sign.
  y_modulated_ = values().y - 0.05f;
  rebuild();
  EXPECT_EQ(strokes_of(pink).size(), 1u);
}

TEST_F(XyPadScript, HoverShowsTheRingAndTheTooltipDragGrowsThePuck) {
  EXPECT_TRUE(strokes_of(kColour.with_alpha(0.5f)).empty());
  EXPECT_EQ(texts().size(), 4u);  // the axis labels only
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
  driver_.move_to({200.0f, 200.0f});
  EXPECT_EQ(driver_.redraws(), 1u);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Crosshair);
  EXPECT_EQ(strokes_of(kColour.with_alpha(0.5f)).size(), 1u);
  const std::vector<std::string> hovered = texts();
  // The tooltip's two lines come after the four axis labels, which puts them at indices 4 and 5.
  ASSERT_EQ(hovered.size(), 6u);
  EXPECT_EQ(hovered[4], "Feedback  " + params_.fb.value_text(params_.fb.value()));
  EXPECT_EQ(hovered[5], "Mix  0.30");
  driver_.move_to({201.0f, 200.0f});
  EXPECT_EQ(driver_.redraws(), 1u);  // still hovered: nothing to redraw
  driver_.press();
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grabbing);
  // Dragging raises the ring's alpha from 0.5 to 0.85 and widens the puck from 12 to 15 px.
  EXPECT_EQ(strokes_of(kColour.with_alpha(0.85f)).size(), 1u);
  std::size_t large_pucks = 0;
  for (const toolkit::Quad& q : driver_.draw().quads_of(kColour)) large_pucks += q.bounds.width == 15.0f ? 1 : 0;
  EXPECT_EQ(large_pucks, 1u);
  // Far outside the pad the drag still holds the cursor shape. It returns to the default at the
  // release, since the cursor is no longer over the pad.
  driver_.move_to({400.0f, 400.0f});
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grabbing);
  driver_.release();
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
}

TEST_F(XyPadScript, TheTooltipFlipsLeftNearTheRightEdgeAndBelowNearTheTop) {
  params_.fb.set_normalized(0.95f);
  params_.mix.set_normalized(0.98f);
  rebuild();
  // Hovering is what makes the tooltip appear, but its place follows the puck. That is at (223.6,
  // 40.16), too near the right edge and the top, so the box ends at 205.6 and starts at y = 56.16.
  driver_.move_to({100.0f, 100.0f});
  const Point puck = at(0.95f, 0.98f);
  const std::vector<toolkit::Quad> boxes = driver_.draw().quads_of(SURFACE_CARD.with_alpha(0.96f));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_LT(boxes[0].bounds.right(), puck.x);
  EXPECT_FLOAT_EQ(boxes[0].bounds.right(), puck.x - 18.0f);
  EXPECT_FLOAT_EQ(boxes[0].bounds.y, puck.y + 16.0f);
  EXPECT_FLOAT_EQ(boxes[0].border.radii[0], 6.0f);
  const std::vector<toolkit::TextRecord> lines = driver_.draw().texts();
  EXPECT_FLOAT_EQ(lines[4].position.x, boxes[0].bounds.x + 8.0f);
  EXPECT_FLOAT_EQ(lines[5].position.y, boxes[0].bounds.y + 29.0f);
  EXPECT_FLOAT_EQ(lines[5].size, 11.0f);
}

TEST_F(XyPadScript, AxisLabelsAreTheValueTextsAtTheRangesEnds) {
  // The order is x low, x high, y high, y low. Feedback ends at 0.95, so its label shows the
  // parameter's own range and not the normalized 1.
  EXPECT_EQ(texts(), (std::vector<std::string>{"0.00", "0.95", "1.00", "0.00"}));
  const std::vector<toolkit::TextRecord> labels = driver_.draw().texts();
  EXPECT_EQ(labels[0].position, (Point{26.0f, 252.0f}));
  EXPECT_EQ(labels[1].position, (Point{234.0f, 252.0f}));
  EXPECT_EQ(labels[1].align_x, toolkit::HorizontalAlignment::Right);
  EXPECT_EQ(labels[2].position, (Point{14.0f, 42.0f}));
  EXPECT_EQ(labels[3].position, (Point{14.0f, 238.0f}));
  EXPECT_EQ(labels[0].color, TEXT_FAINT);
}

TEST_F(XyPadScript, OneWheelLineUpRaisesMixByThreeHundredths) {
  driver_.move_to({100.0f, 100.0f});
  driver_.wheel_lines(1.0f);
  EXPECT_TRUE(driver_.signals().captured);
  // The wheel takes the event and publishes its edits without asking for a redraw itself.
  EXPECT_FALSE(driver_.signals().redraw);
  EXPECT_NEAR(params_.mix.plain(), 0.33f, 1e-6f);
  ASSERT_EQ(driver_.pushed().size(), 3u);
  EXPECT_EQ(driver_.pushed()[0], ParamEdit::begin(params_.mix));
  EXPECT_EQ(driver_.pushed()[2], ParamEdit::end(params_.mix));
  // A line is 40 px here, so -80 px means two steps of 0.03 down, from 0.33 to 0.27.
  driver_.wheel_pixels(-80.0f);  // two lines down
  EXPECT_NEAR(params_.mix.plain(), 0.27f, 1e-6f);
}

// Three separate conditions silence the wheel: an open drag, a cursor outside the widget and a pad
// with no mix parameter. The log is cleared in between so that the drag's own edits do not count.
TEST_F(XyPadScript, TheWheelWhileDraggingOrAwayDoesNothing) {
  driver_.move_to({100.0f, 100.0f});
  driver_.press();
  driver_.clear_log();
  driver_.wheel_lines(1.0f);
  EXPECT_TRUE(driver_.pushed().empty());
  driver_.release();
  driver_.clear_log();
  driver_.move_to({300.0f, 100.0f});
  driver_.wheel_lines(1.0f);
  EXPECT_TRUE(driver_.pushed().empty());
  mix_ = nullptr;
  rebuild();
  driver_.move_to({100.0f, 100.0f});
  driver_.wheel_lines(1.0f);
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(XyPadScript, AnAxisChangeUnderAnOpenDragEndsTheRecordedGesturesAndDropsIt) {
  driver_.move_to(at(0.5f, 0.5f));
  driver_.press();
  // A preset load puts the time on Y.
  y_ = &params_.time;
  rebuild();
  driver_.move_to(at(0.1f, 0.9f));
  // The ends go to feedback and mix, the parameters the drag began with, and not to the pad's
  // current axes. Ending time instead of mix would close a gesture that was never opened and leave
  // mix open. The move that notices the change sets nothing, so time keeps its 0.5.
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.fb), ParamEdit::end(params_.mix)}));
  EXPECT_FALSE(state().dragging);
  EXPECT_FLOAT_EQ(params_.time.plain(), 0.5f);
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
  // A new press drives the new axes.
  driver_.press();
  // A second begin right after the first is the order of a plain press. A double click would have
  // a set in this place.
  EXPECT_EQ(driver_.pushed()[1], ParamEdit::begin(params_.time));
  driver_.release();
  EXPECT_EQ(driver_.pushed().back(), ParamEdit::end(params_.time));
}

TEST_F(XyPadScript, TheSameParameterOnBothAxesBeginsAndEndsOnce) {
  y_ = &params_.fb;
  rebuild();
  driver_.move_to(at(0.3f, 0.6f));
  driver_.press();
  driver_.move_to(at(0.4f, 0.2f));
  driver_.release();
  // Just the two ends of the log are compared, which leaves the sets between them open, since both
  // axes write to the one parameter.
  EXPECT_EQ(driver_.log().front(), ParamEdit::begin(params_.fb));
  EXPECT_EQ(driver_.log().back(), ParamEdit::end(params_.fb));
}

TEST_F(XyPadScript, APressWhoseReleaseNeverCameEndsTheOldDragFirst) {
  driver_.move_to(at(0.5f, 0.5f));
  driver_.press();
  // Lets enough time pass that the next press counts as a new single press and not as a double
  // click.
  driver_.advance(std::chrono::seconds(1));
  driver_.move_to(at(0.2f, 0.2f));
  driver_.press();
  const std::vector<ParamEdit> pushed = driver_.pushed();
  ASSERT_GE(pushed.size(), 4u);
  // The old gestures close before the new ones open, so begins on the same parameter do not nest.
  EXPECT_EQ(pushed[0], ParamEdit::end(params_.fb));
  EXPECT_EQ(pushed[1], ParamEdit::end(params_.mix));
  EXPECT_EQ(pushed[2], ParamEdit::begin(params_.fb));
  driver_.release();
}

}  // namespace
}  // namespace ambrisk
