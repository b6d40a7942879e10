/*
 * Checks the filter magnitude formulas on their own, then drives the interactive response view
 * with a scripted pointer. The fixture owns the parameters and a driver that holds the current
 * view; a test changes a parameter, rebuilds the view, and reads back the handle position, the
 * painted quads or the logged edits. Values set directly on a parameter reach the picture only
 * through a rebuild, because a view is given its numbers when it is made. Drag state lives outside
 * the view, so a gesture can continue across rebuilds.
 */
#include "ambrisk/widgets/eq_curve/filter_response_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ambrisk/widgets/curves/response_plot.h"
#include "ambrisk/widgets/curves/svf_response.h"
#include "drevolt/params/fx/filter_params.h"
#include "tests/ambrisk/widgets/control_driver.h"

namespace ambrisk {
namespace {

using drevolt::FxFilterMode;
using toolkit::Point;
using toolkit::Rect;

constexpr toolkit::Color kFilterColour{0.9f, 0.5f, 0.2f, 1.0f};

struct SvfCase {
  FxFilterMode mode;
  float ratio;
  float q;
  float expected;
};

TEST(SvfResponse, MagnitudesOfEachMode) {
  // At ratio 1 the 1 - r² term vanishes, which leaves Q for lowpass and highpass, 1 for bandpass
  // and 0 for notch. At ratio 10 and Q 0.5 the terms are r / Q = 20 and r² - 1 = 99, so the
  // lowpass passes 1/101.
  const SvfCase cases[] = {
      {FxFilterMode::Lowpass, 1.0f, 4.0f, 4.0f},
      {FxFilterMode::Highpass, 1.0f, 4.0f, 4.0f},
      {FxFilterMode::Bandpass, 1.0f, 4.0f, 1.0f},
      {FxFilterMode::Notch, 1.0f, 4.0f, 0.0f},
      {FxFilterMode::Lowpass, 0.0f, 0.707f, 1.0f},
      {FxFilterMode::Highpass, 0.0f, 0.707f, 0.0f},
      {FxFilterMode::Notch, 0.0f, 0.707f, 1.0f},
      {FxFilterMode::Lowpass, 10.0f, 0.5f, 1.0f / std::hypot(20.0f, 99.0f)},
      {FxFilterMode::Lowpass, 1.0f, 1e12f, 0.0f},  // E below 1e-9: undefined, drawn as silence
  };
  for (const SvfCase& c : cases) {
    EXPECT_NEAR(svf_response(c.mode, c.ratio, c.q), c.expected, 1e-5f) << static_cast<int>(c.mode) << " r " << c.ratio;
  }
}

// Resonance maps linearly onto Q, as 0.5 + 19.5 × resonance, and is clamped to 0..1 first: -3
// gives the same Q as 0, and 7 the same as 1.
TEST(FilterQ, ResonanceSpansHalfToTwenty) {
  EXPECT_FLOAT_EQ(filter_q(0.0f), 0.5f);
  EXPECT_FLOAT_EQ(filter_q(1.0f), 20.0f);
  EXPECT_FLOAT_EQ(filter_q(-3.0f), 0.5f);
  EXPECT_FLOAT_EQ(filter_q(7.0f), 20.0f);
}

drevolt::FxSettings filter_defaults() {
  drevolt::FxSettings s;
  s.fxfilter_cutoff = 1000.0f;
  s.fxfilter_res = 0.0f;
  s.fxfilter_mix = 1.0f;
  return s;
}

// The driver places the 480 × 240 view at (10, 20); its plot starts 8 px inside.
class FilterViewScript : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  // Without a cutoff parameter the view gets a null pointer but still receives the cutoff's value,
  // so it can draw the response at 1000 Hz while having nothing to edit.
  FilterResponseView view(FxFilterMode mode, bool with_cutoff = true) {
    FilterResponseView v(with_cutoff ? &params_.cutoff : nullptr, params_.res,
                         {params_.cutoff.value(), params_.res.value(), mode});
    v.colour = kFilterColour;
    return v;
  }
  void show(FxFilterMode mode, bool with_cutoff = true) { driver_.rebuild(view(mode, with_cutoff)); }
  Rect plot() const { return response_plot_area(driver_.bounds()); }
  // Computed anew from the present view and state on each call, so after a drag or a rebuild it
  // gives the handle's new place, not the one where the gesture began.
  Point handle() {
    return driver_.widget().handle_point(driver_.state<FilterResponseState>().handles, driver_.bounds());
  }
  std::vector<toolkit::Quad> dots() { return driver_.draw().quads_of(kFilterColour); }

  // Must stay declared before driver_, whose initialiser calls view() and so reads these
  // parameters and takes their addresses.
  drevolt::FilterParams params_{filter_defaults()};
  ControlDriver<FilterResponseView> driver_{
      view(FxFilterMode::Lowpass), {10.0f, 20.0f}, toolkit::SizeLimits::exact({480.0f, 240.0f})};
};

TEST_F(FilterViewScript, ResonantLowpassHandleSitsAtTheTopOfTheWidgetAboveThePlot) {
  params_.res.set_plain(0.99f);
  show(FxFilterMode::Lowpass);
  // Resonance 0.99 is Q 19.8, about +26 dB, far beyond the +12 dB at the plot's top. The handle is
  // held 5 px inside the widget, its own radius, so the whole dot stays visible.
  EXPECT_FLOAT_EQ(handle().y, driver_.bounds().y + 5.0f);
  EXPECT_LT(handle().y, plot().y);
  EXPECT_FLOAT_EQ(handle().x, frequency_x(1000.0f, plot()));
  const toolkit::RecordingPainter& painter = driver_.draw();
  // The curve is limited to the plot even where the handle leaves it. The pointer is not over the
  // handle here, so no hover ring adds points of its own.
  for (const Point& p : painter.stroke_points()) {
    EXPECT_GE(p.y, plot().y);
    EXPECT_LE(p.y, plot().bottom());
  }
  const std::vector<toolkit::Quad> drawn = dots();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].bounds, (Rect{handle().x - 5.0f, handle().y - 5.0f, 10.0f, 10.0f}));
}

TEST_F(FilterViewScript, ModerateResonanceHandleFollowsTheResponseAtTheCutoff) {
  params_.res.set_plain(0.15f);  // Q 3.425: +10.7 dB, near the plot's top
  show(FxFilterMode::Lowpass);
  // The plot runs from +12 dB at the top over 60 dB, so a level sits at (12 - dB) / 60 of its
  // height. Here that is (12 - 10.7) / 60, about 2 % down; +12.5 dB below gives a negative
  // fraction, hence a point above the plot.
  EXPECT_NEAR(handle().y, plot().y + plot().height * (-20.0f * std::log10(3.425f) + 12.0f) / 60.0f, 1e-3f);
  params_.res.set_plain(0.19f);  // Q 4.205: +12.5 dB, in the margin above the plot
  show(FxFilterMode::Lowpass);
  EXPECT_NEAR(handle().y, plot().y + plot().height * (-20.0f * std::log10(4.205f) + 12.0f) / 60.0f, 1e-3f);
  EXPECT_LT(handle().y, plot().y);
  params_.res.set_plain(0.0f);  // Q 0.5: -6 dB, on the plot
  show(FxFilterMode::Lowpass);
  EXPECT_NEAR(handle().y, plot().y + plot().height * (20.0f * std::log10(2.0f) + 12.0f) / 60.0f, 1e-3f);
}

TEST_F(FilterViewScript, NotchHandleSitsAtTheBottomOfTheWidgetAndDrags) {
  show(FxFilterMode::Notch);
  // A notch has magnitude 0 at its cutoff, which has no finite decibel value; the handle stops one
  // dot radius above the widget's lower edge and can still be grabbed.
  EXPECT_FLOAT_EQ(handle().y, driver_.bounds().bottom() - 5.0f);
  EXPECT_TRUE(driver_.bounds().contains(handle()));
  driver_.move_to(handle());
  driver_.press();
  EXPECT_TRUE(driver_.signals().captured);
  driver_.move_to({handle().x + 80.0f, handle().y});
  driver_.release();
  EXPECT_GT(params_.cutoff.plain(), 1000.0f);
  // One handle edits two parameters, so the press opens both gestures, cutoff first, before any
  // value is set.
  EXPECT_EQ(driver_.log().front(), ParamEdit::begin(params_.cutoff));
  EXPECT_EQ(driver_.log()[1], ParamEdit::begin(params_.res));
}

TEST_F(FilterViewScript, EightyPixelsUpFromZeroResonanceEndAtTheMidpoint) {
  const Point start = handle();
  driver_.move_to(start);
  driver_.press();
  driver_.move_to({start.x, start.y - 40.0f});
  // The view is rebuilt with the new values between events; the drag still counts from the press.
  show(FxFilterMode::Lowpass);
  driver_.move_to({start.x, start.y - 80.0f});
  driver_.release();
  // An 80 px rise is worth half of the normalized range. Counting from the rebuilt value instead
  // of from the press would add the first 40 px twice and overshoot.
  EXPECT_NEAR(params_.res.normalized(), 0.5f, 1e-5f);
  EXPECT_NEAR(params_.cutoff.plain(), 1000.0f, 1.0f);
}

TEST_F(FilterViewScript, DoubleClickResetsCutoffAndResonance) {
  params_.cutoff.set_plain(5000.0f);
  params_.res.set_plain(0.3f);
  show(FxFilterMode::Bandpass);
  driver_.click_at(handle());
  driver_.move_to(handle());
  driver_.press();
  // The reset happens on the second press, before its release, and that press must not start a
  // drag as well; otherwise a small movement would alter the values just restored.
  EXPECT_FLOAT_EQ(params_.cutoff.plain(), 1000.0f);
  EXPECT_FLOAT_EQ(params_.res.plain(), 0.0f);
  EXPECT_FALSE(driver_.state<FilterResponseState>().handles.dragged);
  driver_.release();
}

TEST_F(FilterViewScript, HoverDrawsTheRingAndTheLargerDot) {
  driver_.move_to(handle());
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grab);
  const std::vector<toolkit::Quad> drawn = dots();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].bounds.width, 13.0f);
  EXPECT_FALSE(driver_.draw().geometries().size() < 2u);  // the curve and the ring
}

TEST_F(FilterViewScript, WithoutACutoffParameterTheViewOnlyDisplays) {
  show(FxFilterMode::Lowpass, false);
  const toolkit::RecordingPainter& painter = driver_.draw();
  const float x = frequency_x(1000.0f, plot());
  const std::vector<toolkit::Quad> lines = painter.quads_of(SURFACE_RAISED);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].bounds, (Rect{x - 0.5f, plot().y, 1.0f, plot().height}));
  // One curve point per pixel column: 480 px less 8 px on either side is 464. An exact count also
  // shows that no ring was stroked.
  EXPECT_EQ(painter.stroke_points().size(), 464u);
  EXPECT_TRUE(dots().empty());
  driver_.move_to(handle());
  driver_.press();
  driver_.move_to({handle().x + 50.0f, handle().y - 50.0f});
  driver_.release();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
}

TEST_F(FilterViewScript, RebuiltWithoutACutoffMidDragEndsTheGesture) {
  driver_.move_to(handle());
  driver_.press();
  show(FxFilterMode::Lowpass, false);
  driver_.move_to({200.0f, 50.0f});
  // The new view holds no cutoff pointer, so the parameters to close must be remembered from the
  // press. The next pointer event ends both gestures, and the later release must not end them a
  // second time.
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.cutoff), ParamEdit::end(params_.res)}));
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

TEST_F(FilterViewScript, CurveTintsBelowItselfDownToThePlotBottom) {
  const toolkit::RecordingPainter& painter = driver_.draw();
  const std::vector<toolkit::Quad> tint = painter.quads_of(kFilterColour.with_alpha(0.12f));
  ASSERT_FALSE(tint.empty());
  for (const toolkit::Quad& column : tint) EXPECT_FLOAT_EQ(column.bounds.bottom(), plot().bottom());
}

}  // namespace
}  // namespace ambrisk
