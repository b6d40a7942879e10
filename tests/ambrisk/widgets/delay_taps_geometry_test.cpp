/*
 * Checks where the delay view places its parts and how delay settings map to the screen and back.
 * One layout splits the bounds into a tap area and an optional filter strip below it; the echoes,
 * the echo point and the drag conversions all read it, so a mapping and its inverse agree only
 * when given the same layout. A level runs from 0 at the baseline to 1 at nine tenths of the tap
 * height. Zero, negative and NaN inputs are fed in too, and have to give finite positions.
 */
#include "ambrisk/widgets/delay_taps/delay_taps_geometry.h"
#include "tests/support/float_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

// The 480 × 240 view at (10, 20): plot (18, 28, 464, 224), taps 130 high, filter (18, 190, 464, 58).
constexpr Rect kBounds{10.0f, 20.0f, 480.0f, 240.0f};
using test_support::kNaN;

TEST(DelayTapHandles, PresentHandlesInHandleOrder) {
  using H = DelayTapHandle;
  struct Case {
    bool echo, loop;
    std::vector<H> expected;
  };
  // With the echo off, the loop handles move up to the front, so an index alone does not identify
  // a handle.
  const Case cases[] = {{true, true, {H::Echo, H::LowCut, H::HighCut}},
                        {false, true, {H::LowCut, H::HighCut}},
                        {true, false, {H::Echo}},
                        {false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "echo " << c.echo << " loop " << c.loop);
    const auto handles = delay_tap_handles(c.echo, c.loop);
    EXPECT_EQ(std::vector<H>(handles.begin(), handles.end()), c.expected);
  }
}

TEST(DelayTapsLayout, TheFilterTakesTheLowerPartOfThePlot) {
  // The plot is the bounds less 8 on each side. The baseline is 28 + 130 = 158; the filter starts
  // 32 below it and ends 4 above the plot's bottom at 252, which leaves 58.
  const DelayTapsLayout with = delay_taps_layout(kBounds, true, 2.0f);
  EXPECT_EQ(with.plot, (Rect{18.0f, 28.0f, 464.0f, 224.0f}));
  EXPECT_FLOAT_EQ(with.tap_height, 130.0f);  // round(0.58 × 224 = 129.92)
  ASSERT_TRUE(with.filter);
  EXPECT_EQ(*with.filter, (Rect{18.0f, 190.0f, 464.0f, 58.0f}));
  EXPECT_FLOAT_EQ(with.baseline(), 158.0f);
  const DelayTapsLayout without = delay_taps_layout(kBounds, false, 2.0f);
  EXPECT_FLOAT_EQ(without.tap_height, 224.0f);
  EXPECT_FALSE(without.filter);
  // Too small for the filter's own margins: it keeps a height of 1.
  const DelayTapsLayout tiny = delay_taps_layout({0.0f, 0.0f, 20.0f, 30.0f}, true, 2.0f);
  EXPECT_FLOAT_EQ(tiny.tap_height, 8.0f);
  EXPECT_FLOAT_EQ(tiny.filter->height, 1.0f);
}

TEST(DelayTapsSpan, SyncedSpanFollowsSixAndAHalfTimesWithinItsLimits) {
  // 0.05 * 6.5 = 0.325 is raised to 0.6, 0.5 gives 3.25, and 2 * 6.5 = 13 is cut to 8. NaN takes
  // the lower limit.
  const std::pair<float, float> cases[] = {{0.0f, 0.6f}, {0.05f, 0.6f}, {0.5f, 3.25f}, {1.2f, 7.8f},
                                           {2.0f, 8.0f}, {kNaN, 0.6f}};
  for (const auto& [time, span] : cases) {
    SCOPED_TRACE(time);
    EXPECT_FLOAT_EQ(synced_span(time), span);
  }
  // The same floor of 0.6 holds here, but without the factor: 2 stays 2.
  EXPECT_FLOAT_EQ(echo_point_span(2.0f), 2.0f);
  EXPECT_FLOAT_EQ(echo_point_span(0.25f), 0.6f);
}

TEST(TapLevel, FortyEightDecibelsFromUnityToTheBaseline) {
  // The level is 1 + dB / 48, held within 0 and 1, so -24 dB gives 0.5. Gains of zero or below and
  // NaN have no usable logarithm and count as 0.
  const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {2.0f, 1.0f}, {std::pow(10.0f, -24.0f / 20.0f), 0.5f},
                                           {std::pow(10.0f, -2.4f), 0.0f}, {0.0f, 0.0f}, {-0.5f, 0.0f}, {kNaN, 0.0f}};
  for (const auto& [gain, level] : cases) {
    SCOPED_TRACE(gain);
    EXPECT_NEAR(tap_level(gain), level, 1e-5f);
  }
}

TEST(DelayEchoes, NoFeedbackGivesNoEchoesAndTheEchoPointSitsOneAboveTheBaseline) {
  const DelayTapsLayout layout = delay_taps_layout(kBounds, true, 2.0f);
  for (float feedback : {0.0f, -0.3f, kNaN}) {
    SCOPED_TRACE(feedback);
    EXPECT_TRUE(delay_echoes(layout, 0.4f, feedback).empty());
    // The baseline is at 158. The point stays one pixel above it even without any feedback.
    EXPECT_FLOAT_EQ(echo_point(layout, 0.4f, feedback).y, 157.0f);
  }
}

TEST(DelayEchoes, HighFeedbackStopsAtTheRightEdgeOrAfterSixtyThree) {
  const DelayTapsLayout layout = delay_taps_layout(kBounds, true, 2.0f);
  // 0.05 s apart on 2 s: the 40th echo lands on the right edge, the 41st beyond it.
  const std::vector<DelayEcho> edge = delay_echoes(layout, 0.05f, 0.99f);
  ASSERT_EQ(edge.size(), 40u);
  EXPECT_LE(edge.back().top.x, layout.plot.right());
  // 63 * 0.01 s is only 0.63 s, and the last level is still near 0.88, so neither the edge nor the
  // scale ends this list; the count does.
  const std::vector<DelayEcho> many = delay_echoes(layout, 0.01f, 1.5f);
  ASSERT_EQ(many.size(), 63u);
  // Feedback above 0.99 counts as 0.99: each echo about 0.0018 lower than the one before.
  for (std::size_t i = 1; i < many.size(); ++i) {
    EXPECT_NEAR(many[i - 1].level - many[i].level, -20.0f * std::log10(0.99f) / 48.0f, 1e-4f);
  }
  EXPECT_NEAR(many[0].level, tap_level(0.99f), 1e-6f);
  EXPECT_FLOAT_EQ(many[0].top.y, layout.baseline() - 0.9f * 130.0f * tap_level(0.99f));
}

TEST(DelayEchoes, EchoesEndWhenTheyFallOffTheScale) {
  const DelayTapsLayout layout = delay_taps_layout(kBounds, false, 2.0f);
  // Each echo 6 dB below the last: the eighth would be 48 dB down.
  const std::vector<DelayEcho> echoes = delay_echoes(layout, 0.1f, 0.5f);
  ASSERT_EQ(echoes.size(), 7u);
  EXPECT_NEAR(echoes[6].level, 1.0f - 7.0f * 6.0206f / 48.0f, 1e-4f);
  // Index 2 is the third echo, at 0.3 s.
  EXPECT_FLOAT_EQ(echoes[2].top.x, 18.0f + 0.3f / 2.0f * 464.0f);
}

TEST(DelayEchoes, ATimeOfZeroIsPlacedAsOneMillisecond) {
  const DelayTapsLayout layout = delay_taps_layout(kBounds, true, 2.0f);
  // Only 0.232 pixels from the left edge. A spacing of zero would instead pile up every echo at
  // one x.
  const float x = 18.0f + 0.001f / 2.0f * 464.0f;
  for (float time : {0.0f, -1.0f, kNaN}) {
    SCOPED_TRACE(time);
    EXPECT_FLOAT_EQ(echo_point(layout, time, 0.5f).x, x);
    const std::vector<DelayEcho> echoes = delay_echoes(layout, time, 0.5f);
    ASSERT_FALSE(echoes.empty());
    EXPECT_FLOAT_EQ(echoes[0].top.x, x);
  }
}

TEST(EchoPointDrag, BaselineGivesTenToTheMinusTwoPointFourAndTheTopUnity) {
  const DelayTapsLayout layout = delay_taps_layout(kBounds, true, 2.0f);
  EXPECT_NEAR(echo_feedback_at(layout, layout.baseline()), std::pow(10.0f, -2.4f), 1e-7f);
  // Below the baseline the result holds at the baseline's value, so a drag downwards does not
  // reach zero feedback.
  EXPECT_NEAR(echo_feedback_at(layout, layout.baseline() + 80.0f), std::pow(10.0f, -2.4f), 1e-7f);
  EXPECT_FLOAT_EQ(echo_feedback_at(layout, layout.baseline() - 0.9f * 130.0f), 1.0f);
  // Half the travel is half of 48 dB: -24 dB, a gain of about 0.063.
  EXPECT_NEAR(echo_feedback_at(layout, layout.baseline() - 0.45f * 130.0f), std::pow(10.0f, -1.2f), 1e-6f);
  EXPECT_FLOAT_EQ(echo_time_at(layout, 18.0f + 232.0f), 1.0f);
  EXPECT_FLOAT_EQ(echo_time_at(layout, 0.0f), 0.0f);
  // Time is held at 0 on the left but not at the right edge: x = 600 gives about 2.51 s on a span
  // of 2 s.
  EXPECT_FLOAT_EQ(echo_time_at(layout, 600.0f), (600.0f - 18.0f) / 464.0f * 2.0f);
}

TEST(LoopPoint, AnOpenLoopSitsOnTheZeroDecibelLineAtASeventhOfTheHeight) {
  const Rect filter{18.0f, 190.0f, 464.0f, 58.0f};
  // With both cut-offs at the ends of the range the loop stays at unity even at 20 Hz and 20 kHz,
  // where an active one-pole filter would already be 3 dB down.
  const drevolt::LoopFilterCoefficients open = drevolt::loop_filter_coefficients(20.0f, 20000.0f, 48000.0f);
  for (float f : {20.0f, 1000.0f, 20000.0f}) {
    SCOPED_TRACE(f);
    EXPECT_NEAR(loop_point(filter, open, f).y, 190.0f + 58.0f / 7.0f, 1e-4f);
  }
  EXPECT_FLOAT_EQ(loop_point(filter, open, 20.0f).x, 18.0f);
  EXPECT_FLOAT_EQ(loop_point(filter, open, 20000.0f).x, 482.0f);
  // A one-pole cut-off: 3 dB down at the corner, a little more for the high-pass's warping.
  const drevolt::LoopFilterCoefficients cut = drevolt::loop_filter_coefficients(20.0f, 2000.0f, 48000.0f);
  // Turns y back into decibels below unity: the height is 42 dB, with 6 of them above the 0 dB
  // line. A drop of exactly 3 dB would put y at 190 + 58 * 9 / 42 = 202.4.
  const float db = (loop_point(filter, cut, 2000.0f).y - 190.0f) / 58.0f * 42.0f - 6.0f;
  EXPECT_NEAR(db, 3.0f, 0.3f);
}

}  // namespace
}  // namespace ambrisk
