/*
 * Tests the reverb tail display twice over: first the bar drawing alone with made-up envelopes,
 * then the complete widget driven by scripted mouse events. The script fixture holds the
 * parameters, builds a view from their current values and hands it to a driver that keeps the
 * widget's state from one view to the next. A changed parameter therefore shows up only after a
 * rebuild. Results are read back from recorded quads, texts and strokes, told apart by colour and
 * size, and from the log of parameter edits.
 */
#include "ambrisk/widgets/reverb_echo/reverb_echo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drevolt/params/fx/reverb_params.h"
#include "tests/ambrisk/widgets/control_driver.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

// The two channel colours differ, so recorded quads can be assigned to left or right by colour
// alone.
constexpr toolkit::Color kColour{0.7f, 0.4f, 0.9f, 1.0f};
constexpr toolkit::Color kRight{0.2f, 0.8f, 0.9f, 1.0f};

drevolt::FxSettings reverb_defaults() {
  drevolt::FxSettings s;
  s.reverb_size = 0.5f;
  s.reverb_damp = 0.4f;
  s.reverb_width = 1.0f;
  s.reverb_mix = 0.2f;
  return s;
}

// Bars standing on or hanging from the centre line, in colour.
std::vector<toolkit::Quad> bars(const toolkit::RecordingPainter& painter, toolkit::Color colour) {
  std::vector<toolkit::Quad> found;
  // Bars are painted at 0.85 alpha, which separates them from the handle dot in the opaque colour;
  // the width of 1 px is the second filter.
  for (const toolkit::Quad& q : painter.quads_of(colour.with_alpha(0.85f))) {
    if (q.bounds.width == 1.0f) found.push_back(q);
  }
  return found;
}

class ReverbTailDraw : public ::testing::Test {
 protected:
  // Clears the painter first, so the record holds one drawing. The returned reference is to
  // painter_ itself, and a later call overwrites what it shows.
  const toolkit::RecordingPainter& draw(const ReverbTailEnvelope& envelope, const Rect& plot) {
    painter_.clear();
    draw_reverb_tail(painter_, envelope, plot, kColour, kRight);
    return painter_;
  }

  // Must be declared before painter_, which is initialised with it.
  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(ReverbTailDraw, AnAllZeroEnvelopeDrawsNoBars) {
  EXPECT_TRUE(draw(ReverbTailEnvelope{}, {0.0f, 0.0f, 464.0f, 224.0f}).calls().empty());
}

// Bin b's left value is 54 dB × b / 960 below the peak, so a bar's height tells its bin.
ReverbTailEnvelope graded_envelope() {
  ReverbTailEnvelope envelope{};
  for (std::size_t b = 0; b < envelope.size(); ++b) {
    // The divisor 960 is twice the 480 bins, so even the last bin stays about 27 dB below the peak
    // and keeps a bar of roughly half height. No column vanishes, and each bin has a height of its
    // own.
    const float level = std::pow(10.0f, -54.0f * static_cast<float>(b) / 960.0f / 20.0f);
    envelope[b] = {level, b == 0 ? 1.0f : 0.0f};
  }
  return envelope;
}

TEST_F(ReverbTailDraw, EachColumnShowsTheBinItsPositionGivesNeverPastTheLast) {
  const ReverbTailEnvelope envelope = graded_envelope();
  for (float width : {240.0f, 480.0f, 1000.0f, 7.0f}) {
    SCOPED_TRACE(width);
    const Rect plot{10.0f, 20.0f, width, 224.0f};
    // Half of the plot height less 6 px, the length of a bar at the peak.
    const float reach = 112.0f - 6.0f;
    const std::vector<toolkit::Quad> left = bars(draw(envelope, plot), kColour);
    const std::size_t columns = static_cast<std::size_t>(width);
    ASSERT_EQ(left.size(), columns);
    for (std::size_t i = 0; i < columns; ++i) {
      // Inverts the height rule, height = reach × (1 - bin / 960). With 240 columns, column 1
      // shows bin 2: its bar is 106 × (1 - 2 / 960) = 105.78 px high, which gives 2 again.
      const float bin = (1.0f - left[i].bounds.height / reach) * 960.0f;
      ASSERT_NEAR(bin, static_cast<float>(tail_bin(i, columns)), 0.05f) << "column " << i;
      EXPECT_FLOAT_EQ(left[i].bounds.x, 10.0f + static_cast<float>(i));
      // Left bars end on the centre line at 20 + 112 = 132 and grow upwards from there.
      EXPECT_FLOAT_EQ(left[i].bounds.bottom(), 132.0f);
    }
    // The right channel sounds only in bin 0, at the peak: below the line, its full reach.
    const std::vector<toolkit::Quad> right = bars(painter_, kRight);
    ASSERT_FALSE(right.empty());
    EXPECT_FLOAT_EQ(right[0].bounds.y, 132.0f);
    EXPECT_FLOAT_EQ(right[0].bounds.height, reach);
  }
}

// The driver places the 480 × 240 view at (10, 20): plot (18, 28, 464, 224), centre line at 140.
class ReverbEchoScript : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  // Copies the parameter values into the view as they are now. Size and type come from the
  // fixture's own members instead, so tests can change them without a parameter. Without the
  // handle the pointer stays unset, but the pre-delay value is still passed on.
  ReverbEcho view(bool with_handle = true) {
    ReverbEcho echo;
    if (with_handle) echo.predelay_param = &params_.pre;
    echo.color = kColour;
    echo.right_color = kRight;
    echo.size = size_;
    echo.damping = params_.damp.value();
    echo.stereo_width = params_.width.value();
    echo.predelay = params_.pre.value();
    echo.reverb_type = type_;
    return echo;
  }
  void rebuild(bool with_handle = true) { driver_.rebuild(view(with_handle)); }
  // The 464 px of the plot stand for 2 s. It reads the parameter, not the view, so rebuild after a
  // change before aiming at this point.
  Point handle() { return {18.0f + params_.pre.value() / 2.0f * 464.0f, 140.0f}; }
  // The counter lives in the widget state, which survives a rebuild.
  std::uint32_t computations() { return driver_.state<ReverbEchoState>().tail_cache.computations(); }
  std::vector<toolkit::Quad> markers() { return driver_.draw().quads_of(TEXT_MUTED.with_alpha(0.5f)); }
  std::vector<toolkit::Quad> dots(float radius) {
    std::vector<toolkit::Quad> found;
    for (const toolkit::Quad& q : driver_.draw().quads_of(kColour)) {
      // A quad whose corner radius is half its width is a circle, which singles out the handle.
      if (q.bounds.width == 2.0f * radius && q.border.radii[0] == radius) found.push_back(q);
    }
    return found;
  }
  // A full gesture from the handle to x. The target height of 90 lies off the centre line, and the
  // final rebuild brings the view in line with the new value, so that the next drag starts on the
  // handle.
  void drag_to(float x) {
    driver_.move_to(handle());
    driver_.press();
    driver_.move_to({x, 90.0f});
    driver_.release();
    rebuild();
  }

  // The parameters, size_ and type_ must stay declared ahead of driver_: its initialiser calls
  // view(), which reads them.
  drevolt::ReverbParams params_{reverb_defaults()};
  float size_ = 0.5f;
  drevolt::ReverbType type_ = drevolt::ReverbType::Room;
  ControlDriver<ReverbEcho> driver_{view(), {10.0f, 20.0f}, toolkit::SizeLimits::exact({480.0f, 240.0f})};
};

TEST_F(ReverbEchoScript, DrawsGridCentreLineLettersMarkerAndHandleAroundTheBars) {
  const toolkit::RecordingPainter& painter = driver_.draw();
  std::vector<std::string> texts;
  for (const toolkit::TextRecord& t : painter.texts()) texts.push_back(t.content);
  // The 2 s span is labelled at its inner quarters. The order matters below, where indices 3 and 4
  // pick out the channel letters.
  EXPECT_EQ(texts, (std::vector<std::string>{"0.5 s", "1.0 s", "1.5 s", "L", "R"}));
  EXPECT_EQ(painter.texts()[3].color, kColour);
  EXPECT_EQ(painter.texts()[4].color, kRight);
  EXPECT_EQ(painter.texts()[4].position, (Point{478.0f, 230.0f}));
  EXPECT_FALSE(bars(painter, kColour).empty());
  EXPECT_FALSE(bars(painter, kRight).empty());
  bool centre = false;
  for (const toolkit::Quad& q : painter.quads_of(SURFACE_RAISED)) {
    // A 1 px line centred on y 140.
    centre = centre || q.bounds == Rect{18.0f, 139.5f, 464.0f, 1.0f};
  }
  EXPECT_TRUE(centre);
  EXPECT_EQ(dots(5.0f).size(), 1u);
}

TEST_F(ReverbEchoScript, APreDelayOfAQuarterSecondPutsMarkerHandleAndTailAtAnEighth) {
  params_.pre.set_plain(0.25f);
  rebuild();
  // 0.25 s of 2 s is an eighth of the width: 18 + 58 = 76.
  const float x = 18.0f + 0.125f * 464.0f;
  const std::vector<toolkit::Quad> marker = markers();
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_FLOAT_EQ(marker[0].bounds.x, x - 0.5f);
  EXPECT_FLOAT_EQ(marker[0].bounds.height, 224.0f);
  const std::vector<toolkit::Quad> dot = dots(5.0f);
  ASSERT_EQ(dot.size(), 1u);
  EXPECT_FLOAT_EQ(dot[0].bounds.center().x, x);
  EXPECT_FLOAT_EQ(dot[0].bounds.center().y, 140.0f);
  const std::vector<toolkit::Quad> left = bars(driver_.draw(), kColour);
  ASSERT_FALSE(left.empty());
  // Leaves one pixel of slack for the column in which the tail begins.
  EXPECT_GE(left.front().bounds.x, x - 1.0f);
}

TEST_F(ReverbEchoScript, ARedrawWithAnUnchangedKeyRunsNoReverb) {
  driver_.draw();
  driver_.draw();
  EXPECT_EQ(computations(), 1u);
  // 0.501 × 200 = 100.2 rounds to 100, the same as 0.5, so the key is unchanged.
  size_ = 0.501f;  // rounds to the same 1/200
  rebuild();
  driver_.draw();
  EXPECT_EQ(computations(), 1u);
  type_ = drevolt::ReverbType::Hall;
  rebuild();
  driver_.draw();
  driver_.draw();
  EXPECT_EQ(computations(), 2u);
}

TEST_F(ReverbEchoScript, DraggingLeftOfThePlotGivesZeroAndRightStopsAtTheRange) {
  params_.pre.set_plain(0.1f);
  rebuild();
  // A sixteenth of the plot is 2 s / 16 = 0.125 s.
  drag_to(18.0f + 0.0625f * 464.0f);
  EXPECT_NEAR(params_.pre.plain(), 0.125f, 1e-6f);
  drag_to(-60.0f);
  EXPECT_FLOAT_EQ(params_.pre.plain(), 0.0f);
  // This x is still inside the plot and would stand for about 1.95 s, so it is the parameter's
  // range that stops the value at 0.25 s.
  drag_to(470.0f);
  EXPECT_FLOAT_EQ(params_.pre.plain(), 0.25f);
  const std::vector<ParamEdit>& log = driver_.log();
  EXPECT_EQ(log.front(), ParamEdit::begin(params_.pre));
  EXPECT_EQ(log.back(), ParamEdit::end(params_.pre));
}

TEST_F(ReverbEchoScript, VerticalMotionIsIgnored) {
  driver_.move_to(handle());
  driver_.press();
  driver_.move_to({handle().x, 40.0f});
  driver_.release();
  // With x unchanged the gesture opens and closes without a value between the two.
  EXPECT_EQ(driver_.log(), (std::vector<ParamEdit>{ParamEdit::begin(params_.pre), ParamEdit::end(params_.pre)}));
}

TEST_F(ReverbEchoScript, DoubleClickBeginsAndEndsWithTheFirstClickThenResets) {
  // Starts away from zero, so that the reset is visible.
  params_.pre.set_plain(0.08f);
  rebuild();
  driver_.click_at(handle());
  EXPECT_EQ(driver_.log(), (std::vector<ParamEdit>{ParamEdit::begin(params_.pre), ParamEdit::end(params_.pre)}));
  driver_.clear_log();
  driver_.press();
  // The second press sends begin, the reset value and end in one go. The gesture is thus closed
  // before the button comes up, and the release has nothing left to send.
  ASSERT_EQ(driver_.pushed().size(), 3u);
  EXPECT_EQ(driver_.pushed()[0], ParamEdit::begin(params_.pre));
  EXPECT_EQ(driver_.pushed()[2], ParamEdit::end(params_.pre));
  EXPECT_FLOAT_EQ(params_.pre.plain(), 0.0f);
  driver_.move_to({300.0f, 140.0f});
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(ReverbEchoScript, HoverAndDragRingTheHandleAndSetTheCursor) {
  EXPECT_EQ(dots(5.0f).size(), 1u) << "drawn at rest first, so the hover below is drawn by the same view";
  // 6 px off the centre is outside the resting dot of radius 5 but still within reach of the
  // handle.
  driver_.move_to({handle().x + 6.0f, 140.0f});
  EXPECT_EQ(driver_.redraws(), 1u);
  EXPECT_FALSE(driver_.signals().captured);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grab);
  // Under the pointer the dot grows from radius 5 to 6.5, and the ring is the one stroke recorded.
  EXPECT_EQ(dots(6.5f).size(), 1u);
  EXPECT_EQ(testing::recorded_strokes(driver_.draw()).size(), 1u);
  driver_.press();
  EXPECT_TRUE(driver_.signals().captured);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grabbing);
  driver_.release();
}

TEST_F(ReverbEchoScript, WithoutTheParameterNoHandleAndTheMouseDoesNothing) {
  rebuild(false);
  EXPECT_TRUE(dots(5.0f).empty());
  // The marker needs just the copied pre-delay value, so it remains when the parameter is gone.
  EXPECT_EQ(markers().size(), 1u);
  driver_.move_to(handle());
  driver_.press();
  driver_.move_to({300.0f, 140.0f});
  driver_.release();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
}

TEST_F(ReverbEchoScript, RebuiltWithoutTheParameterMidDragEndsTheGesture) {
  driver_.move_to(handle());
  driver_.press();
  rebuild(false);
  driver_.move_to({300.0f, 140.0f});
  // The new view has no parameter pointer, yet the end names the one the press began with. What is
  // needed to close the gesture must therefore outlast the view that opened it.
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.pre)}));
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

}  // namespace
}  // namespace ambrisk
