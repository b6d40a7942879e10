/*
 * Checks the chorus plot by recording what it paints and looking up strokes, quads and texts by
 * width, colour or content. Most tests start from one typical setting, change a field or two and
 * draw at a fixed time, so each result depends on those inputs alone. The tests after them put the
 * widget through a rebuild with a fake clock, where the start time must survive in the state tree,
 * and check the clock arithmetic itself.
 */
#include "ambrisk/widgets/chorus_flanger/chorus_voices_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ambrisk/widgets/chorus_flanger/flanger_stereo_view.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {
namespace {

using toolkit::Rect;

// The plot inside these bounds: px 38, py 22, pw 446, ph 194.
const Rect kBounds{0.0f, 0.0f, 496.0f, 240.0f};
constexpr float kPy = 22.0f;
constexpr float kPh = 194.0f;

// Turns a delay into its height in the plot, with 0 ms at the bottom (216) and 40 ms at the top
// (22). The default 12 ms lies at 22 + 0.7 * 194 = 157.8. A longer delay therefore has a smaller
// y.
float delay_y(float ms) { return kPy + (1.0f - ms / 40.0f) * kPh; }

// The drift of 0 and the tone of 20000 Hz keep the drift band and the tone inset out of the
// picture, so a test that wants either one has to switch it on.
ChorusVoicesSettings typical() {
  ChorusVoicesSettings s;
  s.rate_hz = 0.8f;
  s.depth_ms = 4.0f;
  s.delay_ms = 12.0f;
  s.spread = 1.0f;
  s.phase = 0.25f;
  s.tone_hz = 20000.0f;
  s.drift = 0.0f;
  s.voices = 2;
  s.color = ACCENT;
  s.right_color = ACCENT_CYAN;
  return s;
}

class ChorusDraw : public ::testing::Test {
 protected:
  const toolkit::RecordingPainter& draw(const ChorusVoicesSettings& s, double now_s = 1.5) {
    // Clearing first lets a test draw several times without counting earlier calls. The returned
    // reference is to the one shared painter, so its content changes with the next draw.
    painter_.clear();
    draw_chorus_voices(painter_, s, kBounds, now_s);
    return painter_;
  }
  bool has_text(const std::string& content) const {
    const std::vector<toolkit::TextRecord> texts = painter_.texts();
    return std::any_of(texts.begin(), texts.end(), [&](const toolkit::TextRecord& t) { return t.content == content; });
  }
  // The voice traces: the strokes of width 1.8.
  std::vector<testing::RecordedStroke> traces() const {
    std::vector<testing::RecordedStroke> found;
    for (const testing::RecordedStroke& s : testing::recorded_strokes(painter_)) {
      // An exact comparison works because the width is passed through as the same float literal;
      // it keeps the inset's curve of width 1.5 out of the result.
      if (s.stroke.width == 1.8f) found.push_back(s);
    }
    return found;
  }

  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(ChorusDraw, NoVoicesDrawsOneInTheMiddleColour) {
  ChorusVoicesSettings s = typical();
  s.voices = 0;
  draw(s);
  const std::vector<testing::RecordedStroke> drawn = traces();
  ASSERT_EQ(drawn.size(), 1u);
  // A lone voice has no left or right end to sit at, so it takes the halfway mix.
  EXPECT_EQ(drawn[0].stroke.paint, toolkit::Paint(mix_color(ACCENT, ACCENT_CYAN, 0.5f)));
  EXPECT_TRUE(has_text("1 voice"));
}

TEST_F(ChorusDraw, SixVoicesDrawFourFromLeftToRightColour) {
  ChorusVoicesSettings s = typical();
  s.voices = 6;
  draw(s);
  const std::vector<testing::RecordedStroke> drawn = traces();
  // Six is cut down to four, and the caption below must show the number drawn, not the number
  // asked for.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn.front().stroke.paint, toolkit::Paint(ACCENT));
  // Compared with the mix at 1 and not with the right colour itself, so that any rounding in
  // mix_color is the same on both sides.
  EXPECT_EQ(drawn.back().stroke.paint, toolkit::Paint(mix_color(ACCENT, ACCENT_CYAN, 1.0f)));
  EXPECT_TRUE(has_text("4 voices"));
  // Each trace ends in a dot on its newest point.
  EXPECT_EQ(painter_.quads_of(ACCENT).size(), 1u);
}

TEST_F(ChorusDraw, ADelayOfOneMillisecondOrLessKeepsEveryVoiceOnTheBaseLine) {
  for (float delay : {1.0f, 0.4f}) {
    SCOPED_TRACE(delay);
    ChorusVoicesSettings s = typical();
    s.delay_ms = delay;
    s.voices = 3;
    draw(s);
    ASSERT_EQ(traces().size(), 3u);
    // Looks at every stroke in the plot, not just the traces. That works because the typical tone
    // hides the inset, whose curve would not lie on the base line.
    for (const toolkit::Point& p : painter_.stroke_points()) {
      EXPECT_NEAR(p.y, delay_y(delay), 1e-3f);
    }
    // The base line is a thin quad that starts half a unit above the delay's height.
    EXPECT_EQ(painter_.quads_of(TRACK).front().bounds.y, delay_y(delay) - 0.5f);
  }
}

// The band's top edge belongs to the longer delay. With a drift of 1 it runs from 13.6 ms at y
// 150.04 down to 10.4 ms at y 165.56.
TEST_F(ChorusDraw, TheDriftBandStopsAboveTheLowestSweptDelay) {
  ChorusVoicesSettings s = typical();
  EXPECT_TRUE(draw(s).quads_of(TEXT_MUTED.with_alpha(0.1f)).empty());
  s.drift = 1.0f;  // 1.6 ms either side
  std::vector<toolkit::Quad> band = draw(s).quads_of(TEXT_MUTED.with_alpha(0.1f));
  ASSERT_EQ(band.size(), 1u);
  EXPECT_NEAR(band[0].bounds.y, delay_y(12.0f + 1.6f), 1e-3f);
  EXPECT_NEAR(band[0].bounds.bottom(), delay_y(12.0f - 1.6f), 1e-3f);
  // The limit leaves room for the sweep: at the band's lower end of 5 ms, a depth of 4 ms still
  // reaches no lower than 1 ms.
  s.drift = 50.0f;  // limited to 12 - 1 - 4 = 7 ms
  band = draw(s).quads_of(TEXT_MUTED.with_alpha(0.1f));
  ASSERT_EQ(band.size(), 1u);
  EXPECT_NEAR(band[0].bounds.bottom(), delay_y(1.0f + 4.0f), 1e-3f);
  EXPECT_NEAR(band[0].bounds.y, delay_y(12.0f + 7.0f), 1e-3f);
}

TEST_F(ChorusDraw, AToneOfTwentyKilohertzHidesTheWetToneInset) {
  ChorusVoicesSettings s = typical();
  draw(s);
  EXPECT_FALSE(has_text("wet tone"));
  EXPECT_TRUE(painter_.quads_of(SURFACE_DEEPEST.with_alpha(0.9f)).empty());
  s.tone_hz = 4000.0f;
  draw(s);
  EXPECT_TRUE(has_text("wet tone"));
  const std::vector<toolkit::Quad> inset = painter_.quads_of(SURFACE_DEEPEST.with_alpha(0.9f));
  ASSERT_EQ(inset.size(), 1u);
  // The plot's right edge is at 484, so the inset spans 346 to 476 and stays 8 clear of it.
  EXPECT_EQ(inset[0].bounds, (Rect{38.0f + 446.0f - 138.0f, kPy + 6.0f, 130.0f, 50.0f}));
  const std::vector<testing::RecordedStroke> strokes = testing::recorded_strokes(painter_);
  // Reads the last stroke, so the tone curve has to be drawn after the voice traces.
  EXPECT_EQ(strokes.back().stroke.width, 1.5f);
  EXPECT_EQ(strokes.back().path.commands().size(), 118u);
}

TEST_F(ChorusDraw, DrawsTheDelayGridAndCaptions) {
  draw(typical());
  for (const char* text : {"0", "10", "20", "30", "40", "delay (ms)", "now", "2 voices"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(has_text(text));
  }
  // The count matches the five labelled delays from 0 to 40.
  EXPECT_EQ(painter_.quads_of(SURFACE_CARD).size(), 5u);
}

TEST(ChorusVoicesWidget, AnimatesOnTheClockItIsGivenAcrossRebuilds) {
  toolkit::FakeClock clock;
  toolkit::MonospaceTextMeasure measure;
  const ChorusVoicesView<int> first(typical(), clock);
  toolkit::StateTree node = toolkit::make_state_tree<int>(first);
  // Time passes between creating the state and rebuilding the widget. Had the rebuild started a
  // new clock, the widget would draw at 0 s and not match the expected 2.5 s.
  clock.advance(std::chrono::milliseconds(2500));
  // The next view pass builds a new widget; the state and its start survive.
  ChorusVoicesView<int> rebuilt(typical(), clock);
  toolkit::reconcile_state<int>(node, rebuilt);
  const toolkit::LayoutBox box = rebuilt.layout(node, {measure}, toolkit::SizeLimits::exact({496, 240}));
  toolkit::RecordingPainter through_widget(measure);
  rebuilt.draw(node, through_widget, {}, box, toolkit::Cursor::unavailable());
  toolkit::RecordingPainter expected(measure);
  // Uses the bounds from the layout, so both recordings cover the same area and only the time
  // could set them apart.
  draw_chorus_voices(expected, typical(), box.bounds, 2.5);
  EXPECT_EQ(through_widget.calls(), expected.calls());
}

TEST(AnimatedViews, EachKeepsAClockStateOfItsOwnType) {
  toolkit::FakeClock clock;
  const ChorusVoicesView<int> chorus(typical(), clock);
  const FlangerStereoView<int> flanger(FlangerStereoSettings{}, clock);
  // The tag is what tells reconciling whether the old state can be kept; with equal tags the
  // flanger would take over the chorus's state.
  EXPECT_NE(chorus.state_tag(), flanger.state_tag());
  EXPECT_NE(chorus.state_tag(), toolkit::stateless_tag());
  // A flanger taking the chorus's place starts its own clock.
  toolkit::StateTree node = toolkit::make_state_tree<int>(chorus);
  clock.advance(std::chrono::seconds(5));
  toolkit::reconcile_state<int>(node, flanger);
  // The start must be the moment of the swap, 5 s in, and not the time at which the chorus began.
  EXPECT_EQ(node.state_as<FlangerStereoView<int>::State>().clock.started, clock.now());
}

TEST(AnimationClockTime, CountsInDoublePrecisionFromItsStart) {
  toolkit::FakeClock clock;
  const AnimationClock started{clock.now()};
  EXPECT_EQ(started.elapsed_s(clock.now()), 0.0);
  clock.advance(std::chrono::hours(26) + std::chrono::milliseconds(1));
  // 26 hours are 93600 s, where neighbouring float values lie about 0.008 apart, so a float would
  // lose the extra millisecond.
  EXPECT_NEAR(started.elapsed_s(clock.now()), 93600.001, 1e-9);
  // This time lies almost four hours before the start; the result stops at 0 and does not turn
  // negative.
  EXPECT_EQ(started.elapsed_s(clock.now() - std::chrono::hours(30)), 0.0);  // a clock that went back
}

}  // namespace
}  // namespace ambrisk
