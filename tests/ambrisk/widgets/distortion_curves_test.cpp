/*
 * Checks the distortion view in two ways: the layout, bar and colour functions are called directly
 * with worked numbers, and whole drawings are recorded by a painter and read back. The drawing
 * tests change one setting of clean(), draw, and compare strokes, bars and legend texts with
 * positions from distortion_layout(). Strokes are identified by their order: diagonal, transfer
 * curve, sine, shaped wave, then the filter curves. A changed drawing order therefore breaks these
 * tests even if the picture looks the same.
 */
#include "ambrisk/widgets/tone_curves/distortion_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {
namespace {

using drevolt::DistortionShape;
using toolkit::Rect;

const Rect kCurveBounds{0.0f, 0.0f, 480.0f, 240.0f};

// With drive 1 and no bias the hard shape passes a full-scale sine unchanged, which the identity
// test builds on. keep is above 0, so the clean lows curve is drawn and a full drawing has seven
// strokes.
DistortionSettings clean() {
  DistortionSettings s;
  s.shaper = {DistortionShape::Hard, 1.0f, 0.0f};
  s.tone = 1.0f;
  s.low_cut_hz = 80.0f;
  s.presence_db = 0.0f;
  s.crossover_hz = 200.0f;
  s.keep = 0.5f;
  s.color = ACCENT;
  return s;
}

class DistortionDraw : public ::testing::Test {
 protected:
  // Clears first, so the painter holds one drawing at a time; the returned reference shows the
  // next drawing after another call.
  const toolkit::RecordingPainter& draw(const DistortionSettings& s, const Rect& bounds = kCurveBounds) {
    painter_.clear();
    draw_distortion_curves(painter_, s, bounds);
    return painter_;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> contents;
    for (const toolkit::TextRecord& text : painter_.texts()) contents.push_back(text.content);
    return contents;
  }
  // Returns nullptr if no text matches. A match is copied into found_, and the next match
  // overwrites it, so a test that needs two records at once must copy them.
  const toolkit::TextRecord* text(const std::string& content) const {
    for (const toolkit::TextRecord& t : painter_.texts()) {
      if (t.content == content) {
        found_ = t;
        return &found_;
      }
    }
    return nullptr;
  }
  // The harmonic bars: the fills standing on the harmonics plot's bottom.
  std::vector<toolkit::RecordingPainter::QuadCall> bars(const Rect& plot) const {
    std::vector<toolkit::RecordingPainter::QuadCall> found;
    for (const auto& call : painter_.quads()) {
      // The bottoms are compared exactly, and the check on x keeps out fills in the transfer plot
      // to the left.
      if (call.quad.bounds.bottom() == plot.bottom() && call.quad.bounds.x >= plot.x) found.push_back(call);
    }
    return found;
  }

  // Declared before painter_, whose initialiser takes it.
  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
  mutable toolkit::TextRecord found_;
};

TEST(DistortionLayoutGeometry, SplitsTheBoundsIntoTheFourPlots) {
  const DistortionLayout l = distortion_layout(kCurveBounds);
  // W 464, H 224: the square is min(200, 185.6) wide, centred; the column starts 24 px to its right.
  EXPECT_FLOAT_EQ(l.transfer.width, 185.6f);
  EXPECT_FLOAT_EQ(l.transfer.x, 16.0f);
  EXPECT_FLOAT_EQ(l.transfer.y, 8.0f + (224.0f - 185.6f) / 2.0f);
  // The column starts at 225.6 and is 238.4 wide. Downwards it has the waves from 22 to 68.64, the
  // harmonics from 92.64 to 147.76 and the filters from 181.76 to 218, so the filters take
  // whatever height the other two leave.
  EXPECT_FLOAT_EQ(l.waves.x, 16.0f + 185.6f + 24.0f);
  EXPECT_FLOAT_EQ(l.waves.width, 8.0f + 464.0f - 8.0f - l.waves.x);
  EXPECT_FLOAT_EQ(l.waves.y, 22.0f);
  EXPECT_FLOAT_EQ(l.waves.height, 0.22f * 212.0f);
  EXPECT_FLOAT_EQ(l.harmonics.y, l.waves.bottom() + 24.0f);
  EXPECT_FLOAT_EQ(l.harmonics.height, 0.26f * 212.0f);
  EXPECT_FLOAT_EQ(l.filters.y, l.harmonics.bottom() + 34.0f);
  EXPECT_FLOAT_EQ(l.filters.bottom(), 8.0f + 224.0f - 14.0f);
}

// Inside the 8 px margins only 14 × 8 px remain, less than the gaps alone need. The sizes stop at
// 20, so the plots overrun the view instead of getting zero or negative sizes.
TEST(DistortionLayoutGeometry, AVerySmallViewKeepsTheMinimumSizes) {
  const DistortionLayout l = distortion_layout({0.0f, 0.0f, 30.0f, 24.0f});
  EXPECT_EQ(l.transfer.width, 20.0f);
  EXPECT_EQ(l.transfer.height, 20.0f);
  EXPECT_EQ(l.waves.width, 20.0f);
  EXPECT_EQ(l.filters.height, 20.0f);
}

TEST_F(DistortionDraw, AVerySmallViewStillDrawsEveryPlot) {
  draw(clean(), {0.0f, 0.0f, 30.0f, 24.0f});
  EXPECT_EQ(testing::recorded_strokes(painter_).size(), 1u + 1u + 2u + 3u);  // diagonal, transfer, waves, filters
}

TEST_F(DistortionDraw, HardAtDriveOneWithoutBiasIsTheIdentityWithTheFundamentalAlone) {
  draw(clean());
  const DistortionLayout l = distortion_layout(kCurveBounds);
  const std::vector<testing::RecordedStroke> strokes = testing::recorded_strokes(painter_);
  ASSERT_EQ(strokes.size(), 7u);
  // The transfer curve (second stroke) lies on the diagonal (the first).
  EXPECT_EQ(strokes[0].stroke.paint, toolkit::Paint(TRACK));
  EXPECT_EQ(strokes[1].stroke.paint, toolkit::Paint(ACCENT));
  EXPECT_EQ(strokes[1].stroke.width, 2.0f);
  const std::vector<toolkit::Point> points = painter_.stroke_points();
  // The diagonal has 2 points and each of the next three curves 121, so the transfer curve starts
  // at point 2, the sine at 123 and the shaped wave at 244. The transfer plot is square, so
  // identity means rising one pixel per pixel.
  for (std::size_t i = 2; i < 2 + 121; ++i) {
    const toolkit::Point p = points[i];
    EXPECT_NEAR(p.y, l.transfer.bottom() - (p.x - l.transfer.x), 1e-3f);
  }
  // The shaped wave (fourth stroke) on the sine (third).
  for (std::size_t i = 0; i < 121; ++i) {
    EXPECT_NEAR(points[2 + 121 + 121 + i].y, points[2 + 121 + i].y, 1e-3f);
  }
  const auto drawn = bars(l.harmonics);
  ASSERT_EQ(drawn.size(), 15u);
  EXPECT_EQ(drawn[0].background, toolkit::Background(TRACK));
  // A bar fills the plot at amplitude 1.3, so the fundamental at 1 reaches 55.12 / 1.3 = 42.4 px.
  // The other harmonics are absent but keep a bar of 1 px.
  EXPECT_NEAR(drawn[0].quad.bounds.height, l.harmonics.height / 1.3f, 0.01f);
  for (std::size_t k = 1; k < drawn.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(drawn[k].quad.bounds.height, 1.0f);
  }
}

// The limit itself, 0.01, still counts as no bias; 0.02 does not. Bars are indexed from 0, so
// index 1 is the second harmonic and odd indices are the even ones. An amplitude of 0.5 is used
// because the bar is opaque from there on and its colour can be compared directly.
TEST_F(DistortionDraw, ABiasBeyondAHundredthTitlesAndColoursTheEvenBarsCyan) {
  DistortionSettings s = clean();
  s.shaper = {DistortionShape::Soft, 3.0f, 0.01f};
  draw(s);
  const DistortionLayout l = distortion_layout(kCurveBounds);
  EXPECT_NE(text("harmonics"), nullptr);
  for (const auto& bar : bars(l.harmonics)) EXPECT_NE(bar.background, toolkit::Background(ACCENT_CYAN.with_alpha(bar.quad.bounds.height)));
  for (std::size_t k = 1; k < 15; ++k) EXPECT_EQ(harmonic_bar_color(s, k, 0.5f), ACCENT);
  s.shaper.bias = 0.02f;
  draw(s);
  EXPECT_NE(text("harmonics (even in cyan)"), nullptr);
  for (std::size_t k = 1; k < 15; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(harmonic_bar_color(s, k, 0.5f), (k + 1) % 2 == 0 ? ACCENT_CYAN : ACCENT);
  }
  // The size of the bias counts, not its sign.
  s.shaper.bias = -0.02f;
  EXPECT_EQ(harmonic_bar_color(s, 1, 0.5f), ACCENT_CYAN);
}

// The 150 px are split into 15 slots of 10, each bar inset by 2 on both sides: index 3 starts at
// 100 + 30 + 2 = 132. Amplitudes above 1.3 stop at the plot's top. In a plot 30 px wide a slot has
// 2 px, less than the insets, and the bar keeps 1 px.
TEST(HarmonicBars, FillAtOnePointThreeAndTurnOpaqueAtAHalf) {
  const Rect plot{100.0f, 50.0f, 150.0f, 60.0f};
  EXPECT_EQ(harmonic_bar(plot, 0, 1.3f), (Rect{102.0f, 50.0f, 6.0f, 60.0f}));
  EXPECT_EQ(harmonic_bar(plot, 14, 4.0f), (Rect{100.0f + 140.0f + 2.0f, 50.0f, 6.0f, 60.0f}));
  EXPECT_EQ(harmonic_bar(plot, 3, 0.0f), (Rect{132.0f, 109.0f, 6.0f, 1.0f}));
  EXPECT_EQ(harmonic_bar({0.0f, 0.0f, 30.0f, 10.0f}, 1, 0.65f).width, 1.0f);
  DistortionSettings s = clean();
  EXPECT_EQ(harmonic_bar_color(s, 0, 1.0f), TRACK);
  EXPECT_EQ(harmonic_bar_color(s, 2, 0.5f).a, 1.0f);
  EXPECT_EQ(harmonic_bar_color(s, 2, 2.0f).a, 1.0f);
  EXPECT_FLOAT_EQ(harmonic_bar_color(s, 2, 0.0f).a, 0.35f);
  // Alpha rises in a straight line from 0.35 at zero to 1 at 0.5, so half way it is 0.35 + 0.65 /
  // 2 = 0.675. The fundamental, index 0, is outside this and stays in the track colour.
  EXPECT_FLOAT_EQ(harmonic_bar_color(s, 2, 0.25f).a, 0.675f);
}

TEST_F(DistortionDraw, KeepZeroDropsTheCleanLowsCurveAndItsLegendEntry) {
  DistortionSettings s = clean();
  draw(s);
  EXPECT_NE(text("clean lows"), nullptr);
  EXPECT_EQ(testing::recorded_strokes(painter_).size(), 7u);
  s.keep = 0.0f;
  draw(s);
  EXPECT_EQ(text("clean lows"), nullptr);
  const std::vector<testing::RecordedStroke> strokes = testing::recorded_strokes(painter_);
  ASSERT_EQ(strokes.size(), 6u);
  EXPECT_EQ(strokes.back().stroke.paint, toolkit::Paint(ACCENT));
  const DistortionLayout l = distortion_layout(kCurveBounds);
  // Copied by value, because the lookup of "low cut" below reuses found_.
  const toolkit::TextRecord tone = *text("tone + presence");
  EXPECT_EQ(tone.position.x, l.filters.right());
  EXPECT_EQ(tone.align_x, toolkit::HorizontalAlignment::Right);
  const toolkit::TextRecord low_cut = *text("low cut");
  // Entries are placed from the right: "tone + presence" has 15 characters of 5.4 px, and with the
  // gap of 12 the next entry ends 93 px from the edge.
  EXPECT_FLOAT_EQ(low_cut.position.x, l.filters.right() - (0.6f * 9.0f * 15.0f + 12.0f));
  EXPECT_EQ(low_cut.color, ACCENT_BLUE);
}

// "clean lows" takes the right edge when it is present and pushes "tone + presence" inwards by 10
// × 5.4 + 12 = 66 px.
TEST_F(DistortionDraw, TheLegendWithCleanLowsEndsAtTheRightEdge) {
  draw(clean());
  const DistortionLayout l = distortion_layout(kCurveBounds);
  EXPECT_EQ(text("clean lows")->position.x, l.filters.right());
  EXPECT_FLOAT_EQ(text("tone + presence")->position.x, l.filters.right() - (0.6f * 9.0f * 10.0f + 12.0f));
  for (const char* label : {"transfer", "in and out", "filters", "100", "1k", "10k", "1", "15"}) {
    SCOPED_TRACE(label);
    EXPECT_NE(text(label), nullptr);
  }
}

TEST(DistortionCurvesWidget, IsStatelessAndFills) {
  const DistortionCurves<int> widget(clean());
  EXPECT_EQ(widget.state_tag(), toolkit::stateless_tag());
  EXPECT_EQ(widget.size_rule(), (toolkit::SizeRules{toolkit::LengthRule::fill(), toolkit::LengthRule::fill()}));
}

}  // namespace
}  // namespace ambrisk
