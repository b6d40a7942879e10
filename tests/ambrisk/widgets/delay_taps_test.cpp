/*
 * Drives a DelayTaps view with scripted pointer events and checks what it draws, which parameter
 * edits it sends and where those edits leave the parameters. A typical test sets values in params_
 * or synced_time_, rebuilds the view so that it takes them over, then moves, presses and releases
 * through driver_ and reads back the recorded quads, strokes and texts. Handle indices depend on
 * the view: unsynced, 0 is the echo point, 1 the low cut and 2 the high cut; synced, the echo
 * point is missing and the cuts move down to 0 and 1.
 */
#include "ambrisk/widgets/delay_taps/delay_taps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "ambrisk/widgets/looks/mix_color.h"
#include "drevolt/params/fx/delay_params.h"
#include "tests/ambrisk/widgets/control_driver.h"
#include "tests/ambrisk/widgets/recorded_strokes.h"

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

// Shapes are looked up by exactly this colour, so it has to differ from the palette colours the
// view also draws with.
constexpr toolkit::Color kColour{0.9f, 0.5f, 0.2f, 1.0f};

// The cuts at 20 Hz and 20 kHz leave the loop fully open, and 0.4 s fits five times into the 2 s
// span. The reset tests expect these same values back after a double click.
drevolt::FxSettings delay_defaults() {
  drevolt::FxSettings s;
  s.delay_time = 0.4f;
  s.delay_feedback = 0.5f;
  s.delay_low_cut = 20.0f;
  s.delay_high_cut = 20000.0f;
  s.delay_mix = 0.3f;
  return s;
}

// The driver places the 480 × 240 view at (10, 20): plot (18, 28, 464, 224), taps 130 high above a
// baseline at 158, the filter area (18, 190, 464, 58). Unsynced, the span is the time's 2 s maximum.
class DelayTapsScript : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  // Leaving echo_params unset is what makes a view synced here: the echo point goes and the time
  // comes from synced_time_. Without loop_filter_params the filter panel and its two points go as
  // well. Time and feedback are read at this moment, so a later set_plain() needs a rebuild()
  // before the taps are checked.
  DelayTaps view(bool synced = false, bool loop = true) {
    DelayTaps taps;
    if (!synced) taps.echo_params = DelayEchoParams{&params_.time, &params_.fb};
    if (loop) taps.loop_filter_params = DelayLoopFilterParams{&params_.lcut, &params_.hcut};
    taps.color = kColour;
    taps.delay_time = synced ? synced_time_ : params_.time.value();
    taps.feedback = params_.fb.value();
    return taps;
  }
  // The panel rebuilds the view with the current values after every update.
  void rebuild(bool synced = false, bool loop = true) { driver_.rebuild(view(synced, loop)); }
  DelayTapsLayout layout() { return driver_.widget().taps_layout(driver_.bounds()); }
  // Asks the current widget on every call, so after a rebuild the same index can mean another
  // handle.
  Point handle(std::size_t index) { return driver_.widget().handle_points(layout())[index]; }
  // The target is a position in driver coordinates, not an offset. The closing rebuild uses the
  // default arguments, so this helper suits the unsynced view with loop filters; there it puts the
  // handle at the limited value, ready for the next drag.
  void drag(std::size_t index, Point to) {
    driver_.move_to(handle(index));
    driver_.press();
    driver_.move_to(to);
    driver_.release();
    rebuild();
  }
  std::vector<testing::RecordedStroke> strokes() { return testing::recorded_strokes(driver_.draw()); }
  // Colour and width are compared exactly, alpha included, and strokes whose paint is not a plain
  // colour are passed over.
  std::vector<testing::RecordedStroke> strokes_of(toolkit::Color colour, float width) {
    std::vector<testing::RecordedStroke> found;
    for (const testing::RecordedStroke& s : strokes()) {
      const auto* paint = std::get_if<toolkit::Color>(&s.stroke.paint);
      if (paint && *paint == colour && s.stroke.width == width) found.push_back(s);
    }
    return found;
  }
  // The dots of the taps: circles of radius 3.
  std::vector<toolkit::Quad> tap_dots() {
    std::vector<toolkit::Quad> dots;
    for (const auto& call : driver_.draw().quads()) {
      // Radius 3 keeps the taps apart from the handles, which are drawn at 5 or, when hovered,
      // 6.5.
      if (call.quad.bounds.width == 6.0f && call.quad.border.radii[0] == 3.0f) dots.push_back(call.quad);
    }
    return dots;
  }
  std::vector<toolkit::Quad> handle_dots(float radius) {
    std::vector<toolkit::Quad> dots;
    for (const toolkit::Quad& q : driver_.draw().quads_of(kColour)) {
      if (q.bounds.width == 2.0f * radius && q.border.radii[0] == radius) dots.push_back(q);
    }
    return dots;
  }

  drevolt::DelayParams params_{delay_defaults()};
  float synced_time_ = 0.25f;
  // Must stay the last member: its initialiser calls view(), which reads params_ and stores
  // pointers into it, and members are initialised in order of declaration. Destruction runs the
  // other way, so the parameters also outlive the view.
  ControlDriver<DelayTaps> driver_{view(), {10.0f, 20.0f}, toolkit::SizeLimits::exact({480.0f, 240.0f})};
};

// The dry tap stands at the plot's left edge with full level, 0.9 of the 130 px, so its dot is at
// 158 - 117 = 41. A single tap has nothing to join, hence no polyline. The echo point stays
// reachable 1 px above the baseline although no echo is drawn.
TEST_F(DelayTapsScript, FeedbackZeroDrawsOnlyTheDryTapAndNoPolyline) {
  params_.fb.set_plain(0.0f);
  rebuild();
  const std::vector<toolkit::Quad> dots = tap_dots();
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_FLOAT_EQ(dots[0].bounds.center().x, 18.0f);
  EXPECT_FLOAT_EQ(dots[0].bounds.center().y, 158.0f - 0.9f * 130.0f);
  EXPECT_TRUE(strokes_of(kColour.with_alpha(0.5f), 1.0f).empty());
  EXPECT_FLOAT_EQ(handle(0).y, 157.0f);
}

// The colour of the tap dot centred at x.
std::optional<toolkit::Color> dot_colour_at(const toolkit::RecordingPainter& painter, float x) {
  for (const auto& call : painter.quads()) {
    const auto* colour = std::get_if<toolkit::Color>(&call.background);
    if (colour && call.quad.bounds.width == 6.0f && std::abs(call.quad.bounds.center().x - x) < 1e-3f) return *colour;
  }
  return std::nullopt;
}

void expect_colour_near(toolkit::Color actual, toolkit::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The share of blue grows with the echo's time and with how much of the 20 Hz to 20 kHz range the
// loop cuts away, while the alpha follows the echo's level. The second echo has passed the
// feedback twice, 0.5 × 0.5 = 0.25, and sits at 18 + 0.4 × 464 = 203.6.
TEST_F(DelayTapsScript, EchoesJoinInAPolylineAndTurnBlueSoonerWithANarrowLoop) {
  ASSERT_EQ(tap_dots().size(), 6u);  // the dry tap and five echoes 0.4 s apart up to the right edge
  ASSERT_EQ(strokes_of(kColour.with_alpha(0.5f), 1.0f).size(), 1u);
  const float level = tap_level(0.5f);
  const float second_x = 18.0f + 0.8f / 2.0f * 464.0f;
  // An open loop blends at 0.12: the second echo is 0.4 × 2 × 0.12 of the way to blue.
  std::optional<toolkit::Color> open = dot_colour_at(driver_.draw(), second_x);
  ASSERT_TRUE(open);
  expect_colour_near(*open, mix_color(kColour, ACCENT_BLUE, 0.096f).with_alpha(0.35f + 0.65f * tap_level(0.25f)));
  // 200 Hz .. 2 kHz leaves one decade of three: 0.12 + 0.5 × 2/3.
  params_.lcut.set_plain(200.0f);
  params_.hcut.set_plain(2000.0f);
  rebuild();
  // This looks at the first echo, at x = 110.8. Its share of blue is 0.4 × 0.4533, about 0.181,
  // against 0.4 × 0.12 = 0.048 for the same echo in an open loop.
  const std::optional<toolkit::Color> narrow = dot_colour_at(driver_.draw(), 18.0f + 0.4f / 2.0f * 464.0f);
  ASSERT_TRUE(narrow);
  expect_colour_near(*narrow, mix_color(kColour, ACCENT_BLUE, 0.4f * (0.12f + 0.5f * 2.0f / 3.0f))
                                  .with_alpha(0.35f + 0.65f * level));
}

// A time of 0.5 s gives a span 6.5 times as long. At that factor 4 s would need 26 s and 0.02 s
// only 0.13 s, so the expected 8 and 0.6 show the upper and lower limits of the span.
TEST_F(DelayTapsScript, SyncedTheSpanFollowsTheTimeAndTheEchoPointIsGone) {
  synced_time_ = 0.5f;
  rebuild(true);
  EXPECT_FLOAT_EQ(layout().span_s, 3.25f);
  EXPECT_EQ(driver_.widget().handles().size(), 2u);
  EXPECT_EQ(driver_.widget().handle_points(layout()).size(), 2u);
  EXPECT_EQ(handle_dots(5.0f).size(), 2u);
  // The first echo at 0.5 s of 3.25.
  EXPECT_NEAR(tap_dots()[1].bounds.center().x, 18.0f + 0.5f / 3.25f * 464.0f, 1e-3f);
  synced_time_ = 4.0f;
  rebuild(true);
  EXPECT_FLOAT_EQ(layout().span_s, 8.0f);
  synced_time_ = 0.02f;
  rebuild(true, false);
  EXPECT_FLOAT_EQ(layout().span_s, 0.6f);
  EXPECT_TRUE(driver_.widget().handles().empty());
  // With neither parameter group set there is no handle to hit, so a press inside the plot must
  // send no edit and leave the cursor alone.
  driver_.move_to({100.0f, 100.0f});
  driver_.press();
  driver_.release();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
}

// With both cuts at their ends three passes are as flat as one, so the two curves fall on the same
// line, one seventh of the 58 px below the top of the filter area: 190 + 8.29 = 198.29.
TEST_F(DelayTapsScript, BothLoopFiltersOffGiveTheFlatOnePassCurveAtASeventh) {
  const std::vector<testing::RecordedStroke> one_pass = strokes_of(kColour, 1.75f);
  ASSERT_EQ(one_pass.size(), 1u);
  const std::vector<testing::RecordedStroke> three = strokes_of(ACCENT_BLUE.with_alpha(0.9f), 1.5f);
  ASSERT_EQ(three.size(), 1u);
  const float zero_db = 190.0f + 58.0f / 7.0f;
  std::size_t points = 0;
  // Points of all strokes are counted by height alone. One flat curve would give 464, so 928
  // proves that both are flat.
  for (const Point& p : driver_.draw().stroke_points()) {
    if (std::abs(p.y - zero_db) < 1e-3f) ++points;
  }
  EXPECT_EQ(points, 2u * 464u);  // both curves, a point per column
  EXPECT_NEAR(handle(1).y, zero_db, 1e-3f);
  EXPECT_NEAR(handle(2).y, zero_db, 1e-3f);
  // The 0 dB line lies under them.
  EXPECT_FALSE(driver_.draw().quads_of(SURFACE_RAISED).empty());
  bool zero_line = false;
  for (const toolkit::Quad& q : driver_.draw().quads_of(SURFACE_RAISED)) {
    zero_line = zero_line || (q.bounds == Rect{18.0f, zero_db - 0.5f, 464.0f, 1.0f});
  }
  EXPECT_TRUE(zero_line);
}

// Texts are compared in drawing order, which the indices below rely on.
TEST_F(DelayTapsScript, FilterCaptionsAndFrequencyLabels) {
  std::vector<std::string> texts;
  for (const toolkit::TextRecord& t : driver_.draw().texts()) texts.push_back(t.content);
  EXPECT_EQ(texts, (std::vector<std::string>{"Feedback loop filter", "three passes", "one pass", "100", "1k", "10k"}));
  const std::vector<toolkit::TextRecord> records = driver_.draw().texts();
  // The legend is set from the right edge at 482 inwards: "three passes" takes 12 characters of
  // 0.6 × 9 = 5.4 px, then comes a gap of 12, which leaves "one pass" at 405.2.
  EXPECT_FLOAT_EQ(records[2].position.x, 482.0f - 0.6f * 9.0f * 12.0f - 12.0f);
  EXPECT_FLOAT_EQ(records[2].position.y, 176.0f);
  EXPECT_EQ(records[1].color, ACCENT_BLUE);
  EXPECT_EQ(records[2].color, kColour);
  EXPECT_FLOAT_EQ(records[4].position.y, 256.0f);
  // The frequency labels belong to the filter panel, so no text at all remains without it.
  rebuild(false, false);
  EXPECT_TRUE(driver_.draw().texts().empty());
}

TEST_F(DelayTapsScript, LoopPointsDraggedPastEitherEndGiveTwentyHertzOrTwentyKilohertz) {
  params_.lcut.set_plain(200.0f);
  params_.hcut.set_plain(5000.0f);
  rebuild();
  drag(1, {-200.0f, 60.0f});
  EXPECT_FLOAT_EQ(params_.lcut.plain(), 20.0f);
  drag(1, {900.0f, 210.0f});
  EXPECT_FLOAT_EQ(params_.lcut.plain(), 2000.0f);  // 20 kHz, limited by the low cut's range
  drag(2, {900.0f, 0.0f});
  EXPECT_FLOAT_EQ(params_.hcut.plain(), 20000.0f);
  // The low cut still stands at 2 kHz from the drag before, so reaching 500 Hz also shows that the
  // two cuts do not hold each other back.
  drag(2, {-50.0f, 210.0f});
  EXPECT_FLOAT_EQ(params_.hcut.plain(), 500.0f);  // 20 Hz, limited by the high cut's range
}

// The x position stays on the handle, but turning it back into a frequency may round, hence the
// tolerance and the room for one edit between begin and end.
TEST_F(DelayTapsScript, LoopPointDragIgnoresVerticalMotion) {
  params_.lcut.set_plain(200.0f);
  rebuild();
  driver_.move_to(handle(1));
  driver_.press();
  driver_.move_to({handle(1).x, handle(1).y - 70.0f});
  driver_.release();
  EXPECT_NEAR(params_.lcut.plain(), 200.0f, 0.01f);
  EXPECT_EQ(driver_.log().front(), ParamEdit::begin(params_.lcut));
  EXPECT_EQ(driver_.log().back(), ParamEdit::end(params_.lcut));
  EXPECT_LE(driver_.log().size(), 3u);
}

TEST_F(DelayTapsScript, EchoPointDragMovesTimeAndFeedback) {
  drag(0, {18.0f + 116.0f, 158.0f});
  EXPECT_NEAR(params_.time.plain(), 0.5f, 1e-5f);
  EXPECT_NEAR(params_.fb.plain(), std::pow(10.0f, -2.4f), 1e-6f);
  drag(0, {18.0f + 232.0f, 158.0f - 0.45f * 130.0f});
  EXPECT_NEAR(params_.time.plain(), 1.0f, 1e-5f);
  EXPECT_NEAR(params_.fb.plain(), std::pow(10.0f, -1.2f), 1e-5f);
  // Left of the plot the time is 0, held at the range's 20 ms; above the taps the feedback is 1, held at 0.95.
  drag(0, {-40.0f, -40.0f});
  EXPECT_FLOAT_EQ(params_.time.plain(), 0.02f);
  EXPECT_FLOAT_EQ(params_.fb.plain(), 0.95f);
  const std::vector<ParamEdit>& log = driver_.log();
  ASSERT_GE(log.size(), 4u);
  // One drag holds two parameters, and their ends come in the order time, feedback.
  EXPECT_EQ(log[log.size() - 2], ParamEdit::end(params_.time));
  EXPECT_EQ(log.back(), ParamEdit::end(params_.fb));
}

// A plain click opens and closes the gesture without setting a value. A second press at the same
// spot does the whole reset at once, so no drag is left open and the later move and release have
// nothing to send.
TEST_F(DelayTapsScript, DoubleClickFirstBeginsAndEndsThenResets) {
  params_.lcut.set_plain(300.0f);
  rebuild();
  const Point at = handle(1);
  driver_.click_at(at);
  EXPECT_EQ(driver_.log(), (std::vector<ParamEdit>{ParamEdit::begin(params_.lcut), ParamEdit::end(params_.lcut)}));
  driver_.clear_log();
  driver_.move_to(at);
  driver_.press();
  // pushed() holds the edits of the latest event, whereas log() gathers them over the script.
  ASSERT_EQ(driver_.pushed().size(), 3u);
  EXPECT_EQ(driver_.pushed()[0], ParamEdit::begin(params_.lcut));
  EXPECT_EQ(driver_.pushed()[1].kind, ParamEdit::Set);
  EXPECT_EQ(driver_.pushed()[2], ParamEdit::end(params_.lcut));
  EXPECT_FLOAT_EQ(params_.lcut.plain(), 20.0f);
  EXPECT_FALSE(driver_.state<DelayTapsState>().dragged);
  driver_.move_to({300.0f, 200.0f});
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
}

// Each parameter gets its own closed begin, set, end group, the first finished before the second
// starts, which makes six edits from one press.
TEST_F(DelayTapsScript, DoubleClickOnTheEchoPointResetsTimeThenFeedback) {
  params_.time.set_plain(1.2f);
  params_.fb.set_plain(0.7f);
  rebuild();
  driver_.click_at(handle(0));
  driver_.clear_log();
  driver_.move_to(handle(0));
  driver_.press();
  const std::vector<ParamEdit> pushed = driver_.pushed();
  ASSERT_EQ(pushed.size(), 6u);
  EXPECT_EQ(pushed[0], ParamEdit::begin(params_.time));
  EXPECT_EQ(pushed[2], ParamEdit::end(params_.time));
  EXPECT_EQ(pushed[3], ParamEdit::begin(params_.fb));
  EXPECT_EQ(pushed[5], ParamEdit::end(params_.fb));
  EXPECT_FLOAT_EQ(params_.time.plain(), 0.4f);
  EXPECT_FLOAT_EQ(params_.fb.plain(), 0.5f);
  driver_.release();
}

// A drag must follow the parameter it took, not the handle's index: index 1 is the low cut at the
// press and the high cut after the rebuild. If the index were trusted, the move would change the
// high cut and the low cut's gesture would not be ended.
TEST_F(DelayTapsScript, SyncSwitchedOnMidDragKeepsTheLoopPointItsPressTook) {
  params_.lcut.set_plain(200.0f);
  params_.hcut.set_plain(5000.0f);
  rebuild();
  driver_.move_to(handle(1));
  driver_.press();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::begin(params_.lcut)}));
  // Sync on: the low cut is handle 0 now, the high cut handle 1.
  rebuild(true);
  driver_.move_to({18.0f + 232.0f, 210.0f});
  ASSERT_EQ(driver_.pushed().size(), 1u);
  EXPECT_EQ(driver_.pushed()[0].parameter, framework::ParameterRef(params_.lcut));
  EXPECT_FLOAT_EQ(params_.hcut.plain(), 5000.0f);
  rebuild(true);
  driver_.release();
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.lcut)}));
}

// When the held handle disappears, the next move closes both gestures without setting anything, so
// the time stays at 0.4 s. Both dragged fields have to be cleared, or the release would send the
// ends a second time.
TEST_F(DelayTapsScript, SyncSwitchedOnUnderTheEchoPointEndsItsDrag) {
  driver_.move_to(handle(0));
  driver_.press();
  rebuild(true);
  driver_.move_to({300.0f, 60.0f});
  EXPECT_EQ(driver_.pushed(), (std::vector<ParamEdit>{ParamEdit::end(params_.time), ParamEdit::end(params_.fb)}));
  EXPECT_FALSE(driver_.state<DelayTapsState>().dragged);
  EXPECT_FALSE(driver_.state<DelayTapsState>().handles.dragged);
  driver_.release();
  EXPECT_TRUE(driver_.pushed().empty());
  EXPECT_FLOAT_EQ(params_.time.plain(), 0.4f);
}

// A pointer 4 px off the centre still hits the handle. Hovering only changes the looks and is not
// captured; the press and the release that ends the drag are.
TEST_F(DelayTapsScript, HoverAndDragGrowTheHandleRingItAndSetTheCursor) {
  EXPECT_EQ(handle_dots(5.0f).size(), 3u);
  driver_.move_to({handle(0).x + 4.0f, handle(0).y});
  EXPECT_EQ(driver_.redraws(), 1u);
  EXPECT_FALSE(driver_.signals().captured);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grab);
  EXPECT_EQ(handle_dots(6.5f).size(), 1u);
  EXPECT_EQ(strokes_of(kColour.with_alpha(0.55f), 1.5f).size(), 1u);
  driver_.move_to({handle(0).x + 5.0f, handle(0).y});
  EXPECT_EQ(driver_.redraws(), 1u);  // the same handle: no redraw
  driver_.press();
  EXPECT_TRUE(driver_.signals().captured);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Grabbing);
  driver_.release();
  EXPECT_TRUE(driver_.signals().captured);
}

TEST_F(DelayTapsScript, APressAwayFromTheHandlesDoesNothing) {
  driver_.move_to({400.0f, 40.0f});
  driver_.press();
  // Moving on after a press that missed must not pick up a handle either.
  driver_.move_to({300.0f, 60.0f});
  driver_.release();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_FALSE(driver_.signals().captured);
}

}  // namespace
}  // namespace ambrisk
