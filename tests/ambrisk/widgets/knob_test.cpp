/*
 * Drives the rotary knob control through scripted pointer, wheel and rebuild events, then checks
 * the parameter edits, the drawing and the control's own state. The geometry tests call the pure
 * functions directly; the rest go through a ControlDriver, which feeds events to a Knob built over
 * a test parameter. Edits reach that parameter, so a script can read the result either as Begin,
 * Set and End records or as the parameter's value. pushed() holds the edits of the latest event,
 * while log() gathers them across events. Interaction state lives in the driver and survives
 * rebuild(), which is how the tests swap a knob's configuration in the middle of a gesture.
 */
#include "ambrisk/widgets/knob/knob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "ambrisk/widgets/knob/knob_geometry.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "tests/ambrisk/widgets/control_driver.h"
#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

using toolkit::Point;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::uint32_t kShift = toolkit::Modifiers::shift_bit;
constexpr std::uint32_t kCtrl = toolkit::Modifiers::ctrl_bit;

// The label widens the box from 36 to 48 pixels, so the fixture's centre constant fits knobs made
// here and not unlabelled ones.
Knob labelled(framework::FloatParameter& parameter) {
  Knob knob(parameter);
  knob.label = "Drive";
  knob.label_font = geist();
  return knob;
}

// Copies the strokes out in drawing order, so the result outlives the geometry and tests can pick
// a stroke by its index.
std::vector<toolkit::StrokeCommand> strokes_of(const toolkit::Geometry& geometry) {
  std::vector<toolkit::StrokeCommand> strokes;
  for (const toolkit::FrameCommand& command : geometry.commands()) {
    if (const auto* stroke = std::get_if<toolkit::StrokeCommand>(&command)) strokes.push_back(*stroke);
  }
  return strokes;
}

std::vector<toolkit::FillCommand> fills_of(const toolkit::Geometry& geometry) {
  std::vector<toolkit::FillCommand> fills;
  for (const toolkit::FrameCommand& command : geometry.commands()) {
    if (const auto* fill = std::get_if<toolkit::FillCommand>(&command)) fills.push_back(*fill);
  }
  return fills;
}

// std::get throws if the paint holds something other than a plain colour, so an unexpected paint
// fails the test.
toolkit::Color solid(const toolkit::Paint& paint) { return std::get<toolkit::Color>(paint); }

// Returns a reference into the path, so the caller has to keep the path alive. A path without an
// arc throws, which gtest reports as a failure of the calling test.
const toolkit::ShapePath::Arc& first_arc(const toolkit::ShapePath& path) {
  for (const toolkit::ShapePath::Command& command : path.commands()) {
    if (const auto* arc = std::get_if<toolkit::ShapePath::Arc>(&command)) return *arc;
  }
  throw std::logic_error("no arc in the path");
}

class KnobScript : public ::testing::Test {
 protected:
  // Runs after each scenario, so a script that opens a gesture has to release the pointer before
  // it returns.
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  float value() const { return params_.linear.normalized(); }
  // The knob's centre: the driver puts its bounds at (10, 20); 48 wide, the circle at the top.
  static constexpr Point center{34.0f, 38.0f};
  // The offset is measured from the centre, not from the last position: drag_by(-30) followed by
  // drag_by(-60) moves 30 pixels more. Negative values go up and raise the parameter.
  void drag_by(float dy) { driver_.move_to({center.x, center.y + dy}); }

  // Declared before driver_, because members are initialised in declaration order and the knob in
  // driver_ is bound to a parameter in here. The reverse order of destruction also lets the
  // parameters outlive the knob.
  test_support::TestParameters params_;
  ControlDriver<Knob> driver_{labelled(params_.linear)};
};

// A label adds 12 pixels of width and 18 of height to a 36 pixel knob. Without one the box is the
// bare diameter.
TEST(KnobGeometry, SizesWithAndWithoutLabel) {
  EXPECT_EQ(knob_size(36.0f, true), (toolkit::Size{48.0f, 54.0f}));
  EXPECT_EQ(knob_size(36.0f, false), (toolkit::Size{36.0f, 36.0f}));
  EXPECT_EQ(knob_size(24.0f, false), (toolkit::Size{24.0f, 24.0f}));
}

TEST(KnobGeometry, RadiiAndFaceBounds) {
  // The circle is centred across the width and sits at the top: x = 10 + 48 / 2 = 34 and y = 20 +
  // 36 / 2 = 38.
  const KnobGeometry g = knob_geometry({10.0f, 20.0f, 48.0f, 54.0f}, 36.0f);
  EXPECT_EQ(g.center, (Point{34.0f, 38.0f}));
  EXPECT_EQ(g.track_radius, 15.0f);
  EXPECT_EQ(g.ring_radius, 12.0f);
  EXPECT_EQ(g.face_radius, 9.5f);
  EXPECT_EQ(g.face_bounds, (toolkit::Rect{16.0f, 20.0f, 36.0f, 36.0f}));
}

// The scale covers 270 degrees clockwise through the top. Y grows downwards, so value 0 at lower
// left is (-h, h), with h = √0.5 the sine and cosine of 45 degrees.
TEST(KnobGeometry, TheScaleRunsFromHalfPastSevenToHalfPastFour) {
  struct Case {
    float value;
    Point direction;
  };
  const float h = std::sqrt(0.5f);
  for (const Case& c : {Case{0.0f, {-h, h}}, Case{0.5f, {0.0f, -1.0f}}, Case{1.0f, {h, h}}}) {
    const Point p = point_on_circle({0.0f, 0.0f}, 1.0f, knob_angle(c.value));
    EXPECT_NEAR(p.x, c.direction.x, 1e-5f) << c.value;
    EXPECT_NEAR(p.y, c.direction.y, 1e-5f) << c.value;
  }
}

// The ring radius is 12, so the band reaches 1.5 pixels to either side, and both edges, 10.5 and
// 13.5, count as hits.
TEST(KnobGeometry, TheRingBandIsThreePixelsWide) {
  const KnobGeometry g = knob_geometry({0.0f, 0.0f, 36.0f, 36.0f}, 36.0f);
  for (const auto& [distance, hit] : std::vector<std::pair<float, bool>>{
           {10.4f, false}, {10.5f, true}, {12.0f, true}, {13.5f, true}, {13.6f, false}}) {
    EXPECT_EQ(on_ring_band(g, {g.center.x + distance, g.center.y}), hit) << distance;
  }
}

TEST(KnobLayout, TheBoxIsTheKnobsOwnSizeWhateverTheLimits) {
  test_support::TestParameters params;
  Knob rack(params.linear);
  rack.diameter = 24.0f;
  // The limits demand 100 by 10, which is wider and flatter than the knob, so a layout that obeyed
  // them would show in either dimension.
  ControlDriver<Knob> driver(rack, {0.0f, 0.0f}, toolkit::SizeLimits::exact({100.0f, 10.0f}));
  EXPECT_EQ(driver.bounds().size(), (toolkit::Size{24.0f, 24.0f}));
  EXPECT_EQ(rack.size_rule(),
            (toolkit::SizeRules{toolkit::LengthRule::fixed(24.0f), toolkit::LengthRule::fixed(24.0f)}));
}

// The arc starts at the origin of the scale, 0 for a normal knob and 0.5 for a bipolar one. At
// that value it has no length and must be left out, not drawn as an empty stroke.
TEST_F(KnobScript, NoValueArcAtTheOrigin) {
  for (const bool bipolar : {false, true}) {
    params_.linear.set_normalized(bipolar ? 0.5f : 0.0f);
    Knob knob = labelled(params_.linear);
    knob.bipolar = bipolar;
    driver_.rebuild(knob);
    const toolkit::Geometry face = driver_.draw().geometries().front().geometry;
    EXPECT_EQ(strokes_of(face).size(), 3u) << bipolar;  // track, rim, pointer
  }
}

TEST_F(KnobScript, ABipolarQuarterArcRunsFromUpperLeftToTheTop) {
  params_.linear.set_normalized(0.25f);
  Knob knob = labelled(params_.linear);
  knob.bipolar = true;
  driver_.rebuild(knob);
  // With an arc present there are four strokes: the track, the value arc at index 1, the rim and
  // the pointer.
  const std::vector<toolkit::StrokeCommand> strokes = strokes_of(driver_.draw().geometries().front().geometry);
  ASSERT_EQ(strokes.size(), 4u);
  // The value 0.25 lies a quarter of the 270 degree sweep below the middle, which is 67.5 degrees.
  // The arc runs from the value up to the origin, so its start angle stays below its end angle.
  const toolkit::ShapePath::Arc& arc = first_arc(strokes[1].path);
  // Screen angles start at 3 o'clock: the top of the scale is 1.5π, 67.5 degrees left of it 1.5π - 3π/8.
  EXPECT_NEAR(arc.start_angle, 1.5f * kPi - 0.375f * kPi, 1e-4f);
  EXPECT_NEAR(arc.end_angle, 1.5f * kPi, 1e-4f);
  EXPECT_EQ(solid(strokes[1].stroke.paint), ACCENT);
}

TEST_F(KnobScript, ThePointerPointsAtTheValue) {
  // The tip lies at 0.7 of the face radius: 0.7 × 9.5 = 6.65 pixels from the centre, or about 4.70
  // along each axis on the diagonals.
  const float h = std::sqrt(0.5f) * 0.7f * 9.5f;
  struct Case {
    float value;
    Point tip;  // relative to the centre
  };
  for (const Case& c : {Case{0.0f, {-h, h}}, Case{0.5f, {0.0f, -0.7f * 9.5f}}, Case{1.0f, {h, h}}}) {
    params_.linear.set_normalized(c.value);
    const std::vector<Point> points = driver_.draw().stroke_points();
    // The pointer is stroked last, so the final two points are its root at the centre and its tip.
    const Point tip = points.back();
    EXPECT_NEAR(tip.x - center.x, c.tip.x, 1e-3f) << c.value;
    EXPECT_NEAR(tip.y - center.y, c.tip.y, 1e-3f) << c.value;
    EXPECT_EQ(points[points.size() - 2], center);
  }
}

// Dragging moves the value by 1/300 per pixel. Begin comes with the press and End with the
// release, so the moves between them belong to one gesture.
TEST_F(KnobScript, ThreeHundredPixelsUpSweepTheRange) {
  params_.linear.set_normalized(0.0f);
  driver_.move_to(center);
  driver_.press();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear)}));
  drag_by(-150.0f);
  EXPECT_FLOAT_EQ(value(), 0.5f);
  drag_by(-300.0f);
  EXPECT_FLOAT_EQ(value(), 1.0f);
  drag_by(-400.0f);  // overshoot stays at the top
  EXPECT_FLOAT_EQ(value(), 1.0f);
  // The value is already 1, so the move past the end must not send a Set that changes nothing.
  EXPECT_TRUE(driver_.pushed().empty());
  // The 100 pixels of overshoot are dropped. Three pixels back down give 1 - 3 / 300 = 0.99,
  // whereas measuring from the press would keep the value stuck at 1.
  drag_by(-397.0f);  // and the first move back lowers at once
  EXPECT_FLOAT_EQ(value(), 0.99f);
  driver_.release();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
}

// Shift divides the drag rate by five, from 1/300 to 1/1500 per pixel, so 750 pixels reach 0.5.
TEST_F(KnobScript, ShiftMakesTheSweepFifteenHundredPixels) {
  params_.linear.set_normalized(0.0f);
  driver_.set_modifiers(kShift);
  driver_.move_to(center);
  driver_.press();
  drag_by(-750.0f);
  EXPECT_FLOAT_EQ(value(), 0.5f);
  drag_by(-1500.0f);
  EXPECT_FLOAT_EQ(value(), 1.0f);
  driver_.release();
}

TEST_F(KnobScript, ShiftInMidDragOnlyChangesTheRateFromThenOn) {
  params_.linear.set_normalized(0.0f);
  driver_.move_to(center);
  driver_.press();
  drag_by(-30.0f);
  EXPECT_FLOAT_EQ(value(), 0.1f);
  driver_.set_modifiers(kShift);
  drag_by(-60.0f);
  // The first 30 pixels gave 30 / 300 = 0.1 and keep it; the next 30 add 30 / 1500 = 0.02.
  // Applying the new rate to the whole distance would make the value jump back to 60 / 1500 =
  // 0.04.
  EXPECT_FLOAT_EQ(value(), 0.12f);
  driver_.release();
}

TEST_F(KnobScript, DoubleClickResetsAndAThirdQuickClickDrags) {
  driver_.move_to(center);
  driver_.press();
  driver_.release();
  // A plain click without movement still opens and closes a gesture, with no Set between.
  EXPECT_EQ(driver_.log(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::end(params_.linear)}));
  driver_.advance(std::chrono::milliseconds(100));
  driver_.press();  // the double click at the default: Begin End, no Set, no drag
  EXPECT_EQ(driver_.pushed(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::end(params_.linear)}));
  // The reset press is captured although it leaves no drag behind, so its release has nothing left
  // to end.
  EXPECT_TRUE(driver_.signals().captured);
  EXPECT_FALSE(driver_.state<Knob::State>().value_drag.has_value());
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
  driver_.advance(std::chrono::milliseconds(100));
  driver_.press();  // a triple click does not reset: it starts a drag
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear)}));
  EXPECT_TRUE(driver_.state<Knob::State>().value_drag.has_value());
  driver_.release();
}

TEST_F(KnobScript, ADoubleClickAwayFromTheDefaultSetsIt) {
  params_.linear.set_normalized(0.9f);
  driver_.move_to(center);
  driver_.press();
  driver_.release();
  // The clock has not advanced since the first press, so this one counts as a double click. The
  // linear parameter's default is 0.5, which becomes the Set between Begin and End.
  driver_.press();
  EXPECT_EQ(driver_.pushed(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::set(params_.linear, 0.5f),
                                    ParamEdit::end(params_.linear)}));
  driver_.release();
}

TEST_F(KnobScript, CtrlClickResetsWithoutADrag) {
  params_.linear.set_normalized(0.9f);
  driver_.set_modifiers(kCtrl);
  driver_.move_to(center);
  driver_.press();
  EXPECT_EQ(driver_.pushed(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.linear), ParamEdit::set(params_.linear, 0.5f),
                                    ParamEdit::end(params_.linear)}));
  EXPECT_FALSE(driver_.state<Knob::State>().value_drag.has_value());
  // The reset opened no drag, so moving with the button still down must not pull the value away
  // from the default, and the release sends no second End.
  drag_by(-100.0f);
  EXPECT_TRUE(driver_.pushed().empty());
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(KnobScript, APressWhileADragIsOpenClosesItFirst) {
  driver_.move_to(center);
  driver_.press();
  // One second keeps the next press from counting as a double click, which would reset the value
  // instead of starting a drag.
  driver_.advance(std::chrono::seconds(1));
  driver_.press();  // the release of the first press never came
  // End has to come before the new Begin, otherwise two gestures on the same parameter would
  // overlap.
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear), ParamEdit::begin(params_.linear)}));
  driver_.release();
}

TEST_F(KnobScript, APressOutsideTheBoundsDoesNothing) {
  // The bounds start at x = 10, so this is one pixel to the left of them.
  driver_.move_to({9.0f, 38.0f});
  driver_.press();
  EXPECT_TRUE(driver_.pushed().empty());
  EXPECT_FALSE(driver_.signals().captured);
  driver_.move_to({30.0f, 73.5f});  // the text band is part of the bounds
  driver_.press();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.linear)}));
  driver_.release();
}

// A wheel line has no press or release around it, so it sends its own Begin, Set and End. One line
// is worth 0.02, and three take 0.2 to 0.26.
TEST_F(KnobScript, WheelLinesRaiseAContinuousParameterInWholeGestures) {
  params_.linear.set_normalized(0.2f);
  driver_.move_to(center);
  for (int i = 0; i < 3; ++i) {
    driver_.wheel_lines(1.0f);
    ASSERT_EQ(driver_.pushed().size(), 3u);
    EXPECT_EQ(driver_.pushed()[0].kind, ParamEdit::Begin);
    EXPECT_EQ(driver_.pushed()[1].kind, ParamEdit::Set);
    EXPECT_EQ(driver_.pushed()[2].kind, ParamEdit::End);
  }
  EXPECT_NEAR(value(), 0.26f, 1e-5f);
}

// Wheel pixels use the drag rate: 30 / 300 = 0.1. Shift divides a line by five as well, so one
// line down is 0.02 / 5 = 0.004 and 0.3 becomes 0.296.
TEST_F(KnobScript, WheelPixelsAndShiftScaleTheStep) {
  params_.linear.set_normalized(0.2f);
  driver_.move_to(center);
  driver_.wheel_pixels(30.0f);
  EXPECT_NEAR(value(), 0.3f, 1e-5f);
  driver_.set_modifiers(kShift);
  driver_.wheel_lines(-1.0f);
  EXPECT_NEAR(value(), 0.296f, 1e-5f);
}

TEST_F(KnobScript, WheelLinesOnACoarseStepAccumulateToOneGesture) {
  Knob knob = labelled(params_.stepped);  // 0..8 in steps of 1, at 4
  driver_.rebuild(knob);
  driver_.move_to(center);
  for (int i = 0; i < 3; ++i) {
    driver_.wheel_lines(1.0f);
    // Three lines make 3 × 0.02 × 8 = 0.48 of a step, which still rounds to no step. The movement
    // is kept in the accumulator, and the event is captured even though no edit results.
    EXPECT_TRUE(driver_.pushed().empty()) << i;
    EXPECT_TRUE(driver_.signals().captured);
  }
  driver_.wheel_lines(1.0f);  // 4 × 0.02 × 8 = 0.64 of a step rounds up
  EXPECT_EQ(driver_.pushed(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.stepped), ParamEdit::set(params_.stepped, 0.625f),
                                    ParamEdit::end(params_.stepped)}));
  // The accumulator is cleared once the step is taken, so the difference between 0.64 and a whole
  // step is not carried into the next one.
  EXPECT_EQ(driver_.state<Knob::State>().wheel_accumulator, 0.0f);
}

TEST_F(KnobScript, TheWheelAtAnEndOfTheRangeKeepsNothingBeyondIt) {
  struct Case {
    float at;
    float towards;  // lines per event pushing past the end
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{0.0f, -1.0f}}) {
    params_.linear.set_normalized(c.at);
    driver_.move_to(center);
    for (int i = 0; i < 50; ++i) driver_.wheel_lines(c.towards);
    // If the 50 lines were stored up, the user would have to scroll the same distance back before
    // the value moved.
    EXPECT_EQ(driver_.state<Knob::State>().wheel_accumulator, 0.0f) << c.at;
    driver_.wheel_lines(-c.towards);  // the first line back moves at once
    ASSERT_EQ(driver_.pushed().size(), 3u) << c.at;
    // One line back from the end gives 1 - 0.02 = 0.98 at the top and 0 + 0.02 at the bottom.
    EXPECT_NEAR(value(), c.at - c.towards * 0.02f, 1e-5f);
  }
}

// Outside the bounds the wheel is not captured. During a drag it adds no edits, because its own
// Begin and End would fall inside the open gesture.
TEST_F(KnobScript, TheWheelIsIgnoredOutsideAndDuringADrag) {
  driver_.move_to({200.0f, 200.0f});
  driver_.wheel_lines(1.0f);
  EXPECT_FALSE(driver_.signals().captured);
  driver_.move_to(center);
  driver_.press();
  driver_.wheel_lines(1.0f);
  EXPECT_TRUE(driver_.pushed().empty());
  driver_.release();
}

TEST_F(KnobScript, ADisabledKnobIsInertAndGreyed) {
  Knob knob = labelled(params_.linear);
  knob.disabled = true;
  knob.mod_range = KnobModRange{{ACCENT_BLUE}, 0.2f, 0.6f};
  knob.mod_value = 0.4f;
  // A value away from 0 makes the value arc appear, so the stroke at index 1 below is the arc and
  // not the rim.
  params_.linear.set_normalized(0.8f);
  driver_.rebuild(knob);
  driver_.move_to(center);
  driver_.press();
  driver_.wheel_lines(1.0f);
  driver_.release();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
  const toolkit::RecordingPainter& painter = driver_.draw();
  ASSERT_EQ(painter.geometries().size(), 1u);  // the face only: no overlays
  const std::vector<toolkit::StrokeCommand> strokes = strokes_of(painter.geometries()[0].geometry);
  EXPECT_EQ(solid(strokes[1].stroke.paint), TRACK);
  EXPECT_EQ(solid(strokes.back().stroke.paint), TEXT_FAINT);
  ASSERT_EQ(painter.texts().size(), 1u);
  // The pointer is over the knob, yet the label stays: a disabled knob does not swap it for the
  // value.
  EXPECT_EQ(painter.texts()[0].content, "Drive");
  EXPECT_EQ(painter.texts()[0].color, TEXT_FAINT);
}

// The rebuild happens while a drag is open. The next event closes the gesture without a Set,
// although the pointer moved 30 pixels, and the release then finds nothing to close.
TEST_F(KnobScript, DisablingMidDragEndsTheGestureAtTheNextEvent) {
  driver_.move_to(center);
  driver_.press();
  Knob knob = labelled(params_.linear);
  knob.disabled = true;
  driver_.rebuild(knob);
  drag_by(-30.0f);
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(KnobScript, TheLabelGivesWayToTheValueWhileHoveredOrDragged) {
  params_.linear.set_normalized(0.25f);
  EXPECT_EQ(driver_.draw().texts()[0].content, "Drive");
  EXPECT_EQ(driver_.draw().texts()[0].color, TEXT_MUTED);
  driver_.move_to(center);
  // A copy, because further draws follow.
  toolkit::TextRecord hovered = driver_.draw().texts()[0];
  EXPECT_EQ(hovered.content, "0.25");
  EXPECT_EQ(hovered.font, geist_mono());
  EXPECT_EQ(hovered.color, TEXT);
  // The text is centred under the circle: x is the knob's centre, and y is the top of the bounds
  // plus the 36 pixel diameter plus 10.5.
  EXPECT_EQ(hovered.position, (Point{34.0f, 20.0f + 36.0f + 10.5f}));
  driver_.press();
  EXPECT_EQ(driver_.draw().texts()[0].color, ACCENT);
  driver_.release();
  Knob unlabelled(params_.linear);
  driver_.rebuild(unlabelled);
  // The pointer is still over the knob here, so without a label the value is not shown on hover
  // either.
  EXPECT_TRUE(driver_.draw().texts().empty());
}

// Equal ends would give an arc of no length and so nothing to see; a filled dot of radius 2 at the
// ring radius of 12 marks the place instead.
TEST_F(KnobScript, AnEmptyModulationRangeIsADotOnTheRingBand) {
  Knob knob = labelled(params_.linear);
  knob.mod_range = KnobModRange{{ACCENT_PINK}, 0.4f, 0.4f};
  driver_.rebuild(knob);
  const toolkit::RecordingPainter& painter = driver_.draw();
  ASSERT_EQ(painter.geometries().size(), 2u);
  const toolkit::RecordingPainter::GeometryCall overlay = painter.geometries()[1];
  const std::vector<toolkit::FillCommand> fills = fills_of(overlay.geometry);
  ASSERT_EQ(fills.size(), 1u);
  const toolkit::ShapePath::Arc& dot = first_arc(fills[0].path);
  EXPECT_EQ(dot.radius, 2.0f);
  const Point expected = point_on_circle(center, 12.0f, knob_angle(0.4f));
  // The overlay's geometry is in its own coordinates, so the origin has to be added before
  // comparing with a point on the screen.
  EXPECT_NEAR(dot.center.x + overlay.origin.x, expected.x, 1e-4f);
  EXPECT_NEAR(dot.center.y + overlay.origin.y, expected.y, 1e-4f);
  EXPECT_EQ(solid(fills[0].paint), ACCENT_PINK);
}

TEST_F(KnobScript, OneRouteColourColoursTheRangeTwoOrNoneGiveMuted) {
  struct Case {
    std::vector<toolkit::Color> colours;
    toolkit::Color expected;
  };
  for (const Case& c :
       {Case{{ACCENT_BLUE}, ACCENT_BLUE}, Case{{ACCENT_BLUE, ACCENT_PINK}, TEXT_MUTED}, Case{{}, TEXT_MUTED}}) {
    Knob knob = labelled(params_.linear);
    // The range runs backwards, from 0.7 to 0.2, and must still give one stroke.
    knob.mod_range = KnobModRange{c.colours, 0.7f, 0.2f};
    knob.mod_value = 0.5f;
    driver_.rebuild(knob);
    // Geometry 0 is the face. The overlay at index 1 carries both the modulation range and the dot
    // for the live value.
    const toolkit::Geometry overlay = driver_.draw().geometries()[1].geometry;
    const std::vector<toolkit::StrokeCommand> strokes = strokes_of(overlay);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(solid(strokes[0].stroke.paint), c.expected);
    EXPECT_EQ(strokes[0].stroke.width, 2.0f);
    const std::vector<toolkit::FillCommand> fills = fills_of(overlay);
    ASSERT_EQ(fills.size(), 1u);  // the live value
    EXPECT_EQ(first_arc(fills[0].path).radius, 2.5f);
  }
}

// The revision counts rebuilds of the cached face. Hovering and a new value each cost one;
// redrawing, or moving about within the face, costs none.
TEST_F(KnobScript, TheFaceIsRebuiltOnlyWhenItsKeyOrBoundsChange) {
  const auto revision = [this] { return driver_.state<Knob::State>().face_cache.revision(); };
  driver_.draw();
  EXPECT_EQ(revision(), 1u);
  driver_.draw();
  EXPECT_EQ(revision(), 1u);
  driver_.move_to(center);  // hovering lightens the face
  driver_.draw();
  EXPECT_EQ(revision(), 2u);
  for (int i = 0; i < 5; ++i) {
    driver_.move_to({center.x + static_cast<float>(i), center.y});
    driver_.draw();
  }
  EXPECT_EQ(revision(), 2u);
  params_.linear.set_normalized(0.7f);
  driver_.draw();
  EXPECT_EQ(revision(), 3u);
  Knob moved = labelled(params_.linear);
  // A second driver has state of its own, so its count starts afresh, and drawing twice at a
  // different origin still builds the face once.
  ControlDriver<Knob> elsewhere(moved, {50.0f, 20.0f});
  elsewhere.draw();
  elsewhere.draw();
  EXPECT_EQ(elsewhere.state<Knob::State>().face_cache.revision(), 1u);
}

// An event may arrive without a cursor position. It must neither change the value nor lose the
// reference point: the next move adds 30 / 300 = 0.1 to 0.6. The release needs no position to end
// the gesture.
TEST_F(KnobScript, AMoveWithoutACursorPositionLeavesTheDragAlone) {
  params_.linear.set_normalized(0.5f);
  driver_.move_to(center);
  driver_.press();
  drag_by(-30.0f);
  EXPECT_FLOAT_EQ(value(), 0.6f);
  driver_.move_without_cursor();
  EXPECT_TRUE(driver_.pushed().empty());
  EXPECT_FLOAT_EQ(value(), 0.6f);
  drag_by(-60.0f);  // measured from the last known position
  EXPECT_FLOAT_EQ(value(), 0.7f);
  driver_.move_without_cursor();
  driver_.release();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
  EXPECT_FALSE(driver_.state<Knob::State>().value_drag.has_value());
}

TEST_F(KnobScript, ARebuildOnAnotherParameterEndsTheRecordedGesture) {
  driver_.move_to(center);
  driver_.press();
  drag_by(-30.0f);
  Knob division(params_.sync);  // the host switched sync on mid-drag
  division.label = "Rate";
  division.label_font = geist();
  driver_.rebuild(division);
  drag_by(-60.0f);
  // End goes to the parameter that received Begin, not to the one the knob now shows. The 30
  // pixels moved since then belong to neither, so no Set is sent.
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.linear)}));
  EXPECT_FALSE(driver_.state<Knob::State>().value_drag.has_value());
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(KnobScript, TheCursorFollowsTheTable) {
  Knob knob = labelled(params_.linear);
  knob.mod_range = KnobModRange{{ACCENT_BLUE}, 0.2f, 0.6f};
  knob.ring_param = &params_.skewed;
  driver_.rebuild(knob);
  driver_.move_to({200.0f, 200.0f});
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
  driver_.move_to(center);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::PointingHand);
  // Twelve pixels from the centre is the middle of the ring band, which takes vertical drags when
  // a ring parameter is set.
  driver_.move_to({center.x + 12.0f, center.y});
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::ResizeVertical);
}

TEST_F(KnobScript, ADragOnTheRingBandEditsTheRingParameter) {
  Knob knob = labelled(params_.linear);
  knob.mod_range = KnobModRange{{ACCENT_BLUE}, 0.2f, 0.6f};
  knob.ring_param = &params_.stepped;  // Sets on every move, unsnapped
  driver_.rebuild(knob);
  const Point ring{center.x + 12.0f, center.y};
  driver_.move_to(ring);
  EXPECT_TRUE(driver_.state<Knob::State>().ring_hovered);
  EXPECT_EQ(strokes_of(driver_.draw().geometries()[1].geometry)[0].stroke.width, 3.0f);  // emphasised
  driver_.press();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.stepped)}));
  driver_.move_to({ring.x, ring.y - 3.0f});
  ASSERT_EQ(driver_.pushed().size(), 1u);
  // Three pixels are 3 / 300 = 0.01. Snapping to the parameter's steps of 0.125 would have put
  // this back to 0.5.
  EXPECT_FLOAT_EQ(driver_.pushed()[0].value, 0.51f);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::ResizeVertical);
  driver_.move_to({200.0f, 200.0f});
  // The cursor follows the open ring drag rather than the position, which is now far outside the
  // bounds.
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::ResizeVertical);
  driver_.release();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.stepped)}));
  // Hovering is worked out again at the release. The pointer ended outside, so the ring is no
  // longer hovered, and the knob's own parameter was not touched.
  EXPECT_FALSE(driver_.state<Knob::State>().ring_hovered);
  EXPECT_FLOAT_EQ(params_.linear.normalized(), 0.5f);
}

TEST_F(KnobScript, ARebuildWithoutTheRingParameterEndsTheRingGesture) {
  Knob knob = labelled(params_.linear);
  knob.mod_range = KnobModRange{{ACCENT_BLUE}, 0.2f, 0.6f};
  knob.ring_param = &params_.skewed;
  driver_.rebuild(knob);
  driver_.move_to({center.x + 12.0f, center.y});
  driver_.press();
  driver_.rebuild(labelled(params_.linear));  // the route went away mid-drag
  drag_by(-30.0f);
  // The rebuilt knob no longer knows the ring parameter, so the End has to come from what was
  // recorded at the press.
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.skewed)}));
  EXPECT_FALSE(driver_.state<Knob::State>().ring_drag.has_value());
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(KnobScript, TheDivisionKnobDragsByDivisions) {
  Knob division(params_.sync);
  driver_.rebuild(division);
  // Without a label the box is 36 wide, which puts the centre at x = 10 + 18 = 28.
  const Point middle{28.0f, 38.0f};
  driver_.move_to(middle);
  driver_.press();
  driver_.move_to({middle.x, middle.y - 1.0f});  // less than half a division: no Set
  EXPECT_TRUE(driver_.pushed().empty());
  driver_.move_to({middle.x, middle.y - 300.0f});
  // However many divisions the move crosses, it arrives as a single Set.
  ASSERT_EQ(driver_.pushed().size(), 1u);
  EXPECT_EQ(params_.sync.plain(), 12.0f);
  driver_.release();
}

TEST_F(KnobScript, TheDivisionKnobStepsOneDivisionPerWheelLine) {
  Knob division(params_.sync);
  driver_.rebuild(division);
  driver_.move_to({28.0f, 38.0f});  // 36 wide without a label: centre (28, 38)
  const float before = params_.sync.plain();
  driver_.wheel_lines(1.0f);
  ASSERT_EQ(driver_.pushed().size(), 3u);
  // A wheel line is worth a whole division here, unlike the stepped parameter above, which needs
  // four lines for one step.
  EXPECT_EQ(params_.sync.plain(), before + 1.0f);
  driver_.set_modifiers(kCtrl);
  driver_.press();
  EXPECT_EQ(driver_.pushed().size(), 3u);  // reset to the default division
  EXPECT_EQ(params_.sync.plain(), before);
  driver_.release();
}

}  // namespace
}  // namespace ambrisk
