/*
 * Drives an EqCurve over real parameters with scripted pointer events and checks the drawn curve,
 * the handles and the parameter edits. The curve refers to eq_, so a test can set a parameter and
 * draw or grab a handle without rebuilding the view. Handles are addressed by index: 0 is the low
 * cut, 2 the mid band, 3 the band with hgain and 4 the high cut. Frequency runs across the plot
 * and gain runs upwards from the zero line in its middle.
 */
#include "ambrisk/widgets/eq_curve/eq_curve.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ambrisk/widgets/curves/response_plot.h"
#include "tests/ambrisk/widgets/control_driver.h"

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

// Every band neutral: cuts parked at the ends of their ranges, gains at 0 dB.
drevolt::FxSettings neutral_eq() {
  drevolt::FxSettings s;
  s.eq_low_cut = 20.0f;
  s.eq_low_freq = 100.0f;
  s.eq_mid_freq = 1000.0f;
  s.eq_mid_q = 1.0f;
  s.eq_high_freq = 5000.0f;
  s.eq_high_cut = 20000.0f;
  s.eq_mix = 1.0f;
  return s;
}

constexpr toolkit::Color kEqColour{0.2f, 0.6f, 0.9f, 1.0f};

// The curve works on the caller's parameters, so eq has to outlive it.
EqCurve curve_of(drevolt::EqParams& eq) {
  EqCurve curve(eq);
  curve.colour = kEqColour;
  return curve;
}

// The driver places the 480 × 240 curve at (10, 20); its plot starts 8 px inside.
class EqCurveScript : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  Rect plot() const { return response_plot_area(driver_.bounds()); }
  // Follows the parameters as they are now; tests that measure a distance take the start before
  // they drag.
  Point handle(std::size_t index) { return eq_handle_position(driver_.widget().handles()[index], plot()); }
  void drag(std::size_t index, Point to) {
    driver_.move_to(handle(index));
    driver_.press();
    driver_.move_to(to);
    driver_.release();
  }
  // Tests tell handle states apart by this pair: colour shows whether a band is active, radius
  // whether the handle is at rest (4.5) or hovered (6).
  std::vector<toolkit::Quad> handle_dots(toolkit::Color colour, float radius) {
    std::vector<toolkit::Quad> dots;
    for (const toolkit::Quad& quad : driver_.draw().quads_of(colour)) {
      if (quad.bounds.width == 2.0f * radius && quad.border.radii[0] == radius) dots.push_back(quad);
    }
    return dots;
  }

  drevolt::EqParams eq_{neutral_eq()};
  // Declared after eq_, because its initialiser hands eq_ to the curve.
  ControlDriver<EqCurve> driver_{curve_of(eq_), {10.0f, 20.0f}, toolkit::SizeLimits::exact({480.0f, 240.0f})};
};

// The plot is 464 × 224 at (18, 28), so zero lies at y = 140, and the curve has one point per
// column. Cuts at the ends of their ranges must count as off: a working low cut at 20 Hz would
// bend the line at the left edge.
TEST_F(EqCurveScript, NeutralBandsDrawTheFlatLineWithoutFillAndTrackHandles) {
  const float zero_y = plot().y + 0.5f * plot().height;
  const toolkit::RecordingPainter& painter = driver_.draw();
  const std::vector<Point> points = painter.stroke_points();
  ASSERT_EQ(points.size(), 464u);
  for (const Point& p : points) EXPECT_FLOAT_EQ(p.y, zero_y);
  EXPECT_TRUE(painter.quads_of(kEqColour.with_alpha(0.12f)).empty());
  EXPECT_TRUE(painter.quads_of(kEqColour).empty());
  const std::vector<toolkit::Quad> dots = handle_dots(TRACK, 4.5f);
  ASSERT_EQ(dots.size(), 5u);
  for (const toolkit::Quad& dot : dots) EXPECT_FLOAT_EQ(dot.bounds.center().y, zero_y);
}

// Two of the five bands leave neutral, one by gain and one by moving its cut off the end of its
// range, so two handles take the curve's colour and three stay in the track colour.
TEST_F(EqCurveScript, ActiveBandsFillTowardsTheZeroLineAndColourTheirHandles) {
  eq_.mgain.set_plain(12.0f);
  eq_.lcut.set_plain(200.0f);
  const toolkit::RecordingPainter& painter = driver_.draw();
  EXPECT_FALSE(painter.quads_of(kEqColour.with_alpha(0.12f)).empty());
  EXPECT_EQ(handle_dots(kEqColour, 4.5f).size(), 2u);
  EXPECT_EQ(handle_dots(TRACK, 4.5f).size(), 3u);
}

TEST_F(EqCurveScript, DiagonalDragOfTheMidHandleMovesFrequencyAndGain) {
  const Point start = handle(2);
  drag(2, {start.x + 60.0f, start.y - 56.0f});
  EXPECT_GT(eq_.mfreq.plain(), 1000.0f);
  EXPECT_NEAR(eq_.mfreq.plain(), frequency_at_x(start.x + 60.0f, plot()), 1.0f);
  // The 224 px height covers 48 dB, so 56 px upwards is a quarter of it, 12 dB.
  EXPECT_NEAR(eq_.mgain.plain(), 12.0f, 1e-3f);
  const std::vector<ParamEdit>& log = driver_.log();
  ASSERT_GE(log.size(), 4u);
  // Both gestures open on the press, before any value is set, and close on the release, each time
  // frequency first.
  EXPECT_EQ(log[0], ParamEdit::begin(eq_.mfreq));
  EXPECT_EQ(log[1], ParamEdit::begin(eq_.mgain));
  EXPECT_EQ(log[log.size() - 2], ParamEdit::end(eq_.mfreq));
  EXPECT_EQ(log.back(), ParamEdit::end(eq_.mgain));
}

// A cut handle has no gain to move. With x unchanged its frequency stays too, so the log holds the
// bare begin and end with no set between them.
TEST_F(EqCurveScript, VerticalDragOfACutHandleChangesNothing) {
  const Point start = handle(0);
  drag(0, {start.x, start.y - 80.0f});
  EXPECT_EQ(driver_.log(), (std::vector<ParamEdit>{ParamEdit::begin(eq_.lcut), ParamEdit::end(eq_.lcut)}));
  EXPECT_FLOAT_EQ(eq_.lcut.plain(), 20.0f);
}

// Two limits act in turn. Far right gives 20 kHz at the plot's edge, which the mid band's range
// cuts to 10 kHz; far up gives 24 dB, which the gain's range cuts to 18.
TEST_F(EqCurveScript, DragsPastThePlotClampToItsEdgesThenToTheRanges) {
  EXPECT_FLOAT_EQ(frequency_at_x(plot().x - 50.0f, plot()), 20.0f);
  EXPECT_NEAR(frequency_at_x(plot().right() + 50.0f, plot()), 20000.0f, 0.5f);
  drag(2, {900.0f, -300.0f});
  EXPECT_FLOAT_EQ(eq_.mfreq.plain(), 10000.0f);
  EXPECT_FLOAT_EQ(eq_.mgain.plain(), 18.0f);
  drag(2, {-300.0f, 900.0f});
  EXPECT_FLOAT_EQ(eq_.mfreq.plain(), 100.0f);
  EXPECT_FLOAT_EQ(eq_.mgain.plain(), -18.0f);
  // The high cut's range reaches the plot's right edge: 20 kHz.
  eq_.hcut.set_plain(8000.0f);
  // Starting from 8 kHz gives the drag a way to go; at its neutral 20 kHz the handle would already
  // be there.
  drag(4, {900.0f, 140.0f});
  EXPECT_NEAR(eq_.hcut.plain(), 20000.0f, 1.0f);
}

// The second press at the same spot sends two complete begin, set, end groups, frequency before
// gain. No drag is left open, so the move and release that follow send nothing.
TEST_F(EqCurveScript, DoubleClickResetsFrequencyAndGainWithoutADrag) {
  eq_.mfreq.set_plain(3000.0f);
  eq_.mgain.set_plain(6.0f);
  driver_.click_at(handle(2));
  driver_.clear_log();
  driver_.move_to(handle(2));
  driver_.press();
  const std::vector<ParamEdit> pushed = driver_.pushed();
  ASSERT_EQ(pushed.size(), 6u);
  EXPECT_EQ(pushed[0], ParamEdit::begin(eq_.mfreq));
  EXPECT_EQ(pushed[2], ParamEdit::end(eq_.mfreq));
  EXPECT_EQ(pushed[3], ParamEdit::begin(eq_.mgain));
  EXPECT_EQ(pushed[5], ParamEdit::end(eq_.mgain));
  EXPECT_FLOAT_EQ(eq_.mfreq.plain(), 1000.0f);
  EXPECT_FLOAT_EQ(eq_.mgain.plain(), 0.0f);
  EXPECT_FALSE(driver_.state<EqCurveState>().handles.dragged);
  driver_.move_to({handle(2).x + 40.0f, handle(2).y - 40.0f});
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

// The hit area reaches beyond the centre, here by 3 px. The bands are neutral, so the enlarged dot
// is still looked up in the track colour.
TEST_F(EqCurveScript, HoverAndDragEnlargeTheHandleAndSetTheCursor) {
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
  driver_.move_to({handle(2).x + 3.0f, handle(2).y});
  EXPECT_EQ(driver_.redraws(), 1u);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grab);
  EXPECT_EQ(handle_dots(TRACK, 6.0f).size(), 1u);
  driver_.press();
  EXPECT_TRUE(driver_.signals().captured);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grabbing);
  driver_.release();
  driver_.move_to({200.0f, 60.0f});
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
  EXPECT_EQ(handle_dots(TRACK, 6.0f).size(), 0u);
}

// The release must not depend on a known pointer position, or the gesture would stay open.
TEST_F(EqCurveScript, ReleaseWithoutACursorEndsTheDrag) {
  driver_.move_to(handle(3));
  driver_.press();
  driver_.move_without_cursor();
  driver_.release();
  EXPECT_EQ(driver_.log().back(), ParamEdit::end(eq_.hgain));
  EXPECT_FALSE(driver_.state<EqCurveState>().handles.dragged);
}

TEST_F(EqCurveScript, PressAwayFromEveryHandleDoesNothing) {
  // The neutral handles all sit on the zero line at y = 140, 80 px below this point.
  driver_.move_to({250.0f, 60.0f});
  driver_.press();
  driver_.release();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_FALSE(driver_.signals().captured);
}

}  // namespace
}  // namespace ambrisk
