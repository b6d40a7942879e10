/*
 * Checks the flanger picture at three levels: the delay times that the modulation gives at a
 * moment, the comb response for one delay, and the strokes and captions drawn from them. Time is
 * passed in as seconds, so a picture can be repeated exactly. The drawing tests go through a
 * fixture that keeps the last picture only. The last test shows that the widget adds nothing but a
 * clock: its recorded calls must equal those of the plain drawing function.
 */
#include "ambrisk/widgets/chorus_flanger/flanger_stereo_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "ambrisk/widgets/curves/lfo_curves.h"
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

FlangerStereoSettings typical() {
  FlangerStereoSettings s;
  s.rate_hz = 0.3f;
  s.depth_ms = 2.0f;
  s.delay_ms = 3.0f;
  s.comb = {0.6f, 0.5f, 20000.0f};
  s.phase = 0.25f;
  s.color = ACCENT;
  s.right_color = ACCENT_CYAN;
  return s;
}

class FlangerDraw : public ::testing::Test {
 protected:
  // Clears the painter first, so counts and back() refer to this picture alone. The default time
  // of 0.7 s is the one the caption test passes to flanger_delays; the two must agree.
  const toolkit::RecordingPainter& draw(const FlangerStereoSettings& s, double now_s = 0.7) {
    painter_.clear();
    draw_flanger_stereo(painter_, s, kBounds, now_s);
    return painter_;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> contents;
    for (const toolkit::TextRecord& text : painter_.texts()) contents.push_back(text.content);
    return contents;
  }

  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(FlangerDraw, DrawsTheSweepExtremesThenRightThenLeft) {
  draw(typical());
  // The order is the stacking order: later strokes cover earlier ones, so the left curve ends up
  // on top of the right one and of both sweep limits.
  const std::vector<testing::RecordedStroke> strokes = testing::recorded_strokes(painter_);
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_EQ(strokes[0].stroke.paint, toolkit::Paint(TRACK));
  EXPECT_EQ(strokes[1].stroke.paint, toolkit::Paint(TRACK));
  EXPECT_EQ(strokes[2].stroke.paint, toolkit::Paint(ACCENT_CYAN.with_alpha(0.85f)));
  EXPECT_EQ(strokes[3].stroke.paint, toolkit::Paint(ACCENT));
  EXPECT_EQ(strokes[3].stroke.width, 1.8f);
  // One point every 2 px across the 446 px plot, plus the closing one at the right edge: 224
  // commands.
  EXPECT_EQ(strokes[3].path.commands().size(), 446u / 2u + 1u);
  EXPECT_FALSE(painter_.quads_of(ACCENT.with_alpha(0.12f)).empty());
  const std::vector<std::string> shown = texts();
  for (const char* label : {"0", "2k", "4k", "6k", "8k", "10k", "18", "-18", "-36", "left orange, right cyan"}) {
    SCOPED_TRACE(label);
    EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end());
  }
}

TEST_F(FlangerDraw, CaptionsTheNotchSpacingOfTheLeftDelay) {
  const FlangerDelays delays = flanger_delays(typical(), 0.7);
  draw(typical());
  // Delays are counted in samples at 48 kHz, and a comb repeats every 48000 / delay hertz. The
  // base delay of 145 samples, for example, gives notches about 331 Hz apart.
  const std::string expected = "notches every " + std::to_string(static_cast<int>(std::lround(48000.0f / delays.left))) + " Hz";
  EXPECT_EQ(texts().back(), expected);
  EXPECT_EQ(painter_.texts().back().align_x, toolkit::HorizontalAlignment::Right);
}

TEST_F(FlangerDraw, MixZeroIsDryWithEveryCurveOnZeroDecibels) {
  FlangerStereoSettings s = typical();
  s.comb.mix = 0.0f;
  draw(s);
  EXPECT_EQ(texts().back(), "mix 0: dry, no comb");
  // The scale runs from +18 dB to -36 dB, 54 dB in total, so 0 dB lies 18/54, a third, of the way
  // down: 22 + 194 / 3 = 86.7.
  for (const toolkit::Point& p : painter_.stroke_points()) EXPECT_NEAR(p.y, kPy + kPh / 3.0f, 1e-3f);
}

TEST(FlangerDelays, DepthZeroPutsEveryCurveOnTheBaseDelay) {
  FlangerStereoSettings s = typical();
  s.depth_ms = 0.0f;
  const FlangerDelays d = flanger_delays(s, 12.3);
  // 3 ms is 144 samples, and one more is added to make 145. With no depth the time 12.3 s has no
  // influence, so exact equality is expected.
  EXPECT_EQ(d.left, 3.0f * 48.0f + 1.0f);
  EXPECT_EQ(d.right, d.left);
  EXPECT_EQ(d.lowest, d.left);
  EXPECT_EQ(d.highest, d.left);
  s.delay_ms = 0.0f;
  EXPECT_EQ(flanger_delays(s, 12.3).left, 2.0f);  // never shorter than one sample, plus one
}

TEST(FlangerDelays, HalfACyclePutsTheRightDelayOppositeTheLeft) {
  for (bool triangle : {false, true}) {
    SCOPED_TRACE(triangle);
    FlangerStereoSettings s = typical();
    s.phase = 0.5f;
    s.triangle = triangle;
    for (double t : {0.2, 1.1, 2.9}) {
      const FlangerDelays d = flanger_delays(s, t);
      const float centre = 3.0f * 48.0f + 1.0f;
      // Half a cycle later both the sine and the triangle have the opposite sign, so the two
      // delays lie equally far from the centre on either side.
      EXPECT_NEAR(d.left - centre, -(d.right - centre), 1e-3f);
    }
    // The limits depend on depth, not on time: 3 ms ± 2 ms is 1 ms and 5 ms, or 49 and 241
    // samples.
    EXPECT_EQ(flanger_delays(s, 0.0).lowest, 1.0f * 48.0f + 1.0f);
    EXPECT_EQ(flanger_delays(s, 0.0).highest, 5.0f * 48.0f + 1.0f);
  }
}

TEST(FlangerComb, FeedbackDeepensTheNotchesAndDampingSoftensTheHighs) {
  // 48 samples are 1 ms, so the delayed copy is half a turn late at 500 Hz and cancels the dry
  // half, while at whole multiples of 1000 Hz both halves add up. 9000 Hz is therefore a peak,
  // where damping the feedback lowers the level.
  const float delay = 48.0f;  // notches at 500 Hz, 1500 Hz, ...
  EXPECT_NEAR(flanger_comb_response_db({0.0f, 0.5f, 20000.0f}, 0.0f, delay), 0.0f, 1e-4f);
  EXPECT_EQ(flanger_comb_response_db({0.0f, 0.5f, 20000.0f}, 500.0f, delay), -60.0f);  // floored
  EXPECT_GT(flanger_comb_response_db({0.7f, 0.5f, 20000.0f}, 1000.0f, delay), 6.0f);   // a resonant peak
  EXPECT_LT(flanger_comb_response_db({0.7f, 0.5f, 2000.0f}, 9000.0f, delay),
            flanger_comb_response_db({0.7f, 0.5f, 20000.0f}, 9000.0f, delay));
}

TEST(FlangerStereoWidget, DrawsAtTheTimeSinceItsStateWasMade) {
  toolkit::FakeClock clock;
  toolkit::MonospaceTextMeasure measure;
  FlangerStereoView<int> view(typical(), clock);
  // The state notes its start time when it is made, so this must come before the clock advances;
  // made afterwards, it would draw at 0 s instead of 1.7 s.
  toolkit::StateTree node = toolkit::make_state_tree<int>(view);
  clock.advance(std::chrono::milliseconds(1700));
  const toolkit::LayoutBox box = view.layout(node, {measure}, toolkit::SizeLimits::exact({496, 240}));
  toolkit::RecordingPainter through_widget(measure);
  view.draw(node, through_widget, {}, box, toolkit::Cursor::unavailable());
  toolkit::RecordingPainter expected(measure);
  draw_flanger_stereo(expected, typical(), box.bounds, 1.7);
  EXPECT_EQ(through_widget.calls(), expected.calls());
}

}  // namespace
}  // namespace ambrisk
