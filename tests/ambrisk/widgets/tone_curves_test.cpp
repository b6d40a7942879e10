/*
 * Draws tone curves into a recording painter and checks the recorded quads, strokes and texts
 * against positions computed from the same axis functions, db_to_y and freq_to_x. The fixture
 * clears its painter before each draw, so the getters afterwards speak of the latest call alone.
 * The tests cover the empty panel, short curves, tiny plots, interpolation, values that are not
 * finite and the tint under a single curve. The last one checks that the widget lays itself out by
 * its size rules and then paints exactly what the free function paints.
 */
#include "ambrisk/widgets/tone_curves/tone_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ambrisk/widgets/curves/plot_axes.h"
#include "ambrisk/widgets/looks/palette.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

// Bounds whose plot is 480 × 200 px at (18, 28).
const Rect kBounds{10.0f, 20.0f, 496.0f, 216.0f};
// The plot is inset by 8 px on each side: 10 + 8 = 18, 20 + 8 = 28, and the 216 px of height leave
// 200. These must change together with kBounds.
constexpr float kL = 18.0f;
constexpr float kT = 28.0f;
constexpr float kH = 200.0f;
const toolkit::Color kBlue = ACCENT_BLUE;
const toolkit::Color kPink = ACCENT_PINK;

class ToneCurvesDraw : public ::testing::Test {
 protected:
  const toolkit::RecordingPainter& draw(const std::vector<ToneCurve>& curves, const Rect& bounds = kBounds) {
    // Without this, a second draw in the same test would add to the first, and the check that two
    // curves leave no tint would still find the single curve's.
    painter_.clear();
    draw_tone_curves(painter_, curves, bounds);
    return painter_;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> contents;
    for (const toolkit::TextRecord& text : painter_.texts()) contents.push_back(text.content);
    return contents;
  }

  // Must be declared before painter_, which is constructed from it.
  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(ToneCurvesDraw, AnEmptyListDrawsThePanelTheZeroLineTheGridAndItsLabelsOnly) {
  draw({});
  EXPECT_TRUE(painter_.geometries().empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"100", "1k", "10k"}));
  const float zero_y = kT + kH * db_to_y(0.0f);
  const std::vector<toolkit::Quad> zero_line = painter_.quads_of(SURFACE_CARD);
  ASSERT_EQ(zero_line.size(), 1u);
  // The line is one pixel thick and centred on the value, hence the half pixel taken off the top.
  // The grid lines are centred the same way in x.
  EXPECT_EQ(zero_line[0].bounds, (Rect{kL, zero_y - 0.5f, 480.0f, 1.0f}));
  const std::vector<toolkit::Quad> grid = painter_.quads_of(SURFACE_RAISED);
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_NEAR(grid[1].bounds.x, kL + 480.0f * freq_to_x(1000.0f) - 0.5f, 1e-4f);
  // Adding 0.5 to the quad's left edge gives the centre of the 10k line. The label starts 2 px
  // right of that and sits 6 px above the bottom of the plot.
  EXPECT_EQ(painter_.texts()[2].position, (Point{grid[2].bounds.x + 0.5f + 2.0f, kT + kH - 6.0f}));
  EXPECT_EQ(painter_.quads().size(), 3u + 1u + 3u);  // the inset panel's three fills, the lines
}

// One value gives no line to draw, so C2 has neither stroke nor legend text. Its row stays empty
// all the same: C3 is at 28 + 8 + 12 = 48, the second row, so legend rows follow the index in the
// list and not the number of curves drawn.
TEST_F(ToneCurvesDraw, ACurveOfOneValueIsSkippedButKeepsItsLegendRow) {
  draw({{{-3.0f}, "C2", kBlue}, {{0.0f, -6.0f}, "C3", kPink}});
  EXPECT_EQ(testing::recorded_strokes(painter_).size(), 1u);
  const std::vector<toolkit::TextRecord> records = painter_.texts();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[3].content, "C3");
  EXPECT_EQ(records[3].position, (Point{kL + 6.0f, kT + 8.0f + 12.0f}));
  EXPECT_EQ(records[3].color, kPink);
  EXPECT_EQ(records[3].size, 10.0f);
}

TEST_F(ToneCurvesDraw, APlotNarrowerThanThreePixelsStillDrawsTwoPoints) {
  // The inset leaves 18 - 16 = 2 px of width and 60 - 16 = 44 px of height. With two points the
  // curve shows just its first and last values, 0 and -24, and the middle -12 falls away.
  draw({{{0.0f, -12.0f, -24.0f}, "C2", kBlue}}, {0.0f, 0.0f, 18.0f, 60.0f});
  const std::vector<Point> points = painter_.stroke_points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].x, 8.0f, 1e-4f);
  EXPECT_NEAR(points[1].x, 9.0f, 1e-4f);
  EXPECT_NEAR(points[1].y, 8.0f + 44.0f * db_to_y(-24.0f), 1e-4f);
}

TEST_F(ToneCurvesDraw, InterpolatesTwoHundredFortyValuesOverFourHundredEightyPoints) {
  std::vector<float> levels;
  for (int i = 0; i < 240; ++i) levels.push_back(-0.2f * static_cast<float>(i));
  draw({{levels, "C2", kBlue}});
  const std::vector<Point> points = painter_.stroke_points();
  ASSERT_EQ(points.size(), 480u);
  for (std::size_t i : {0u, 1u, 100u, 333u, 479u}) {
    SCOPED_TRACE(i);
    // Point i of 480 reads the fractional index i / 479 * 239, so both ends land exactly on a
    // value. For i = 100 that is about 49.9, giving a level of about -9.98 dB.
    const float q = static_cast<float>(i) / 479.0f * 239.0f;
    const float level = -0.2f * q;  // the levels are a straight line: interpolation stays on it
    // Points are one pixel apart starting at the left edge, so the last is at 18 + 479 = 497, one
    // pixel short of the plot's right edge at 498.
    EXPECT_NEAR(points[i].x, kL + static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(points[i].y, kT + kH * db_to_y(level), 1e-3f);
  }
  EXPECT_NEAR(points.back().y, kT + kH * db_to_y(levels.back()), 1e-4f);
}

// Positive infinity also goes to the bottom, not to the top. Four values spread over 480 points
// leave nearly every point between two neighbours, where blending infinities of opposite sign can
// itself give NaN, so the result of the interpolation has to be covered as well as the input.
TEST_F(ToneCurvesDraw, PutsValuesThatAreNotNumbersOnTheBottomEdge) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  draw({{{nan, inf, -inf, nan}, "C2", kBlue}});
  const std::vector<Point> points = painter_.stroke_points();
  ASSERT_EQ(points.size(), 480u);
  for (const Point& p : points) EXPECT_NEAR(p.y, kT + kH, 1e-3f);
}

TEST_F(ToneCurvesDraw, TintsUnderASingleCurveOnly) {
  const std::vector<float> levels{0.0f, -20.0f};
  draw({{levels, "C2", kBlue}});
  const std::vector<toolkit::Quad> tint = painter_.quads_of(kBlue.with_alpha(0.12f));
  // The tint is made of columns one pixel wide, one for each point, reaching from the curve down
  // to the bottom of the plot.
  ASSERT_EQ(tint.size(), 480u);  // no point of this curve lies on the bottom
  EXPECT_EQ(tint[0].bounds.x, kL);
  EXPECT_NEAR(tint[0].bounds.y, kT + kH * db_to_y(0.0f), 1e-4f);
  EXPECT_EQ(tint[0].bounds.width, 1.0f);
  EXPECT_NEAR(tint[0].bounds.bottom(), kT + kH, 1e-4f);
  draw({{levels, "C2", kBlue}, {levels, "C3", kPink}});
  EXPECT_TRUE(painter_.quads_of(kBlue.with_alpha(0.12f)).empty());
  EXPECT_TRUE(painter_.quads_of(kPink.with_alpha(0.12f)).empty());
}

// At -60 dB the curve lies on the lower edge, so a column would have no height. Such columns are
// left out altogether, not recorded as empty quads.
TEST_F(ToneCurvesDraw, LeavesNoTintWhereTheCurveSitsOnTheBottom) {
  draw({{{-60.0f, -60.0f}, "C2", kBlue}});
  EXPECT_TRUE(painter_.quads_of(kBlue.with_alpha(0.12f)).empty());
}

TEST(ToneCurvesWidget, FillsByDefaultAndDrawsOverItsBox) {
  ToneCurves<int> widget({{{0.0f, -6.0f}, "C2", ACCENT}});
  EXPECT_EQ(widget.size_rule(), (toolkit::SizeRules{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()}));
  toolkit::MonospaceTextMeasure measure;
  toolkit::StateTree node = toolkit::make_state_tree<int>(widget);
  EXPECT_EQ(node.tag, toolkit::stateless_tag());
  const toolkit::LayoutBox box = widget.layout(node, {measure}, toolkit::SizeLimits::loose({300, 140}));
  EXPECT_EQ(box.bounds, (Rect{0, 0, 300, 140}));
  toolkit::RecordingPainter direct(measure);
  toolkit::RecordingPainter through_widget(measure);
  // Two painters share one text measure, so equal call lists mean that the widget adds nothing to
  // draw_tone_curves and takes its rectangle from the layout box.
  draw_tone_curves(direct, {{{0.0f, -6.0f}, "C2", ACCENT}}, box.bounds);
  widget.draw(node, through_widget, {}, box, toolkit::Cursor::unavailable());
  EXPECT_EQ(through_widget.calls(), direct.calls());
  // Fixed lengths replace the fill rule on both axes, so the box is 200 × 90 although 300 × 140 is
  // available.
  ToneCurves<int> fixed = ToneCurves<int>({}).width(toolkit::LengthRule::fixed(200)).height(toolkit::LengthRule::fixed(90));
  EXPECT_EQ(fixed.layout(node, {measure}, toolkit::SizeLimits::loose({300, 140})).bounds, (Rect{0, 0, 200, 90}));
}

}  // namespace
}  // namespace ambrisk
