/*
 * Drives the switch and the power toggle with scripted mouse input and compares the published
 * edits, the interaction state and the recorded drawing with fixed numbers. The geometry and flip
 * functions are checked directly first. The fixtures then hold a parameter set and a driver built
 * on it: a press goes through the driver to the widget, the edits come back in a log, and a new
 * draw shows the result. A value set straight on the parameter skips the edit log, while a changed
 * widget has to go through rebuild(). The final test does without the driver and passes the event,
 * layout and shell by hand.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/toggles/power_toggle.h"
#include "ambrisk/widgets/toggles/toggle_geometry.h"
#include "ambrisk/widgets/toggles/toggle_switch.h"
#include "tests/ambrisk/widgets/control_driver.h"
#include "tests/support/editor/test_parameters.h"

namespace ambrisk {
namespace {

using toolkit::Point;
using toolkit::Rect;

constexpr toolkit::Color kIvory{0.93f, 0.92f, 0.89f, 1.0f};

// A newline adds a line even when nothing follows it, so "A\n" counts two lines just like
// "MTB\nOn". The second line adds 15 px, which is both the step in height from 74 to 89 and the
// step between the text positions 66.5 and 81.5.
TEST(ToggleGeometry, LabelLinesAndSwitchSizes) {
  struct Case {
    const char* label;
    std::size_t lines;
    float height;
  };
  for (const Case& c :
       {Case{"Bass 16'", 1, 74.0f}, Case{"MTB\nOn", 2, 89.0f}, Case{"", 1, 74.0f}, Case{"A\n", 2, 89.0f}}) {
    EXPECT_EQ(label_line_count(c.label), c.lines) << c.label;
    EXPECT_EQ(toggle_switch_size(c.label), (toolkit::Size{52.0f, c.height})) << c.label;
  }
  EXPECT_EQ(toggle_label_line_y(0), 66.5f);
  EXPECT_EQ(toggle_label_line_y(1), 81.5f);
}

TEST(ToggleGeometry, PowerToggleSizes) {
  EXPECT_EQ(power_toggle_size(false), (toolkit::Size{22.0f, 23.0f}));
  EXPECT_EQ(power_toggle_size(true), (toolkit::Size{18.0f, 18.0f}));
  EXPECT_EQ(power_toggle_face(false).radius, 5.0f);
  EXPECT_EQ(power_toggle_face(true).radius, 4.0f);
}

// On means strictly above one half: 0.5 still flips to 1, while 0.51 flips to 0. The target is
// therefore a full 0 or 1 even when the parameter held a value in between.
TEST(ToggleFlip, HalfCountsAsOff) {
  for (const auto& [value, target] :
       std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {0.5f, 1.0f}, {0.51f, 0.0f}, {1.0f, 0.0f}}) {
    EXPECT_EQ(flip_target(value), target) << value;
  }
}

class SwitchScript : public ::testing::Test {
 protected:
  // Runs after each switch test, so a gesture left open fails the test even if its body never
  // looks at the log.
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  // Has to stay above driver_, because members are built in declaration order and the switch is
  // constructed from params_.toggle.
  test_support::TestParameters params_;
  // Bounds (10, 20, 52, 89), centre x 36.
  ControlDriver<ToggleSwitch> driver_{ToggleSwitch(params_.toggle, "MTB\nOn", kIvory)};
};

// Text positions are the driver's origin plus the switch's own geometry: x is 10 + 52 / 2 = 36,
// and the lines sit at 20 + 66.5 = 86.5 and 20 + 81.5 = 101.5. The value is still off here, which
// is why the label has the muted colour.
TEST_F(SwitchScript, TwoLabelLinesCentredUnderTheRocker) {
  EXPECT_EQ(driver_.bounds(), (Rect{10.0f, 20.0f, 52.0f, 89.0f}));
  const std::vector<toolkit::TextRecord> texts = driver_.draw().texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].content, "MTB");
  EXPECT_EQ(texts[0].position, (Point{36.0f, 86.5f}));
  EXPECT_EQ(texts[1].content, "On");
  EXPECT_EQ(texts[1].position, (Point{36.0f, 101.5f}));
  EXPECT_EQ(texts[0].color, TEXT_MUTED);
}

TEST_F(SwitchScript, AClickFlipsTheSwitchEitherWay) {
  driver_.click_at({36.0f, 50.0f});
  EXPECT_EQ(driver_.log(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.toggle), ParamEdit::set(params_.toggle, 1.0f),
                                    ParamEdit::end(params_.toggle)}));
  driver_.clear_log();
  // The second click starts from the value the first one set, so it has to publish 0. Clearing the
  // log beforehand keeps the two gestures apart.
  driver_.click_at({36.0f, 50.0f});
  EXPECT_EQ(driver_.log(),
            (std::vector<ParamEdit>{ParamEdit::begin(params_.toggle), ParamEdit::set(params_.toggle, 0.0f),
                                    ParamEdit::end(params_.toggle)}));
}

TEST_F(SwitchScript, APressJustOutsideDoesNothing) {
  // The right edge is exclusive: the bounds span x from 10 up to 10 + 52 = 62, so a cursor at
  // exactly 62 is already outside.
  driver_.move_to({62.0f, 50.0f});
  driver_.press();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_FALSE(driver_.signals().captured);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
}

TEST_F(SwitchScript, ADisabledSwitchIgnoresPressesAndClearsTheHover) {
  driver_.move_to({36.0f, 50.0f});
  EXPECT_TRUE(driver_.state<ToggleSwitch::State>().hovered);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::PointingHand);
  ToggleSwitch disabled(params_.toggle, "MTB\nOn", kIvory);
  disabled.disabled = true;
  // The hover gathered before the rebuild belongs to the enabled switch. The press that follows
  // must publish no edit, yet it still asks for a redraw, because dropping the hover changes how
  // the switch looks.
  driver_.rebuild(disabled);
  driver_.press();
  EXPECT_TRUE(driver_.log().empty());
  EXPECT_TRUE(driver_.signals().redraw);
  EXPECT_FALSE(driver_.state<ToggleSwitch::State>().hovered);
  EXPECT_EQ(driver_.cursor_kind(), toolkit::CursorKind::Default);
}

// The upper half covers the top 23 of the body's 46 px and is painted after it, so the order of
// the quads matters. Its two lower corners are square to give a straight join at the middle, while
// the upper ones have a radius of 6. The brightness check compares the red channel alone.
TEST_F(SwitchScript, OnShowsADarkUpperHalfOverALightBody) {
  // Writes the parameter directly, with no edit and no rebuild. The next draw must pick the value
  // up from the parameter itself.
  params_.toggle.set_plain(1.0f);
  const std::vector<toolkit::RecordingPainter::QuadCall> quads = driver_.draw().quads();
  ASSERT_EQ(quads.size(), 4u);  // LED, body, upper half, divider
  EXPECT_EQ(std::get<toolkit::Color>(quads[0].background), ACCENT);
  EXPECT_EQ(quads[1].quad.bounds, (Rect{16.0f, 29.0f, 40.0f, 46.0f}));
  EXPECT_EQ(quads[2].quad.bounds, (Rect{16.0f, 29.0f, 40.0f, 23.0f}));
  EXPECT_EQ(quads[2].quad.border.radii, (toolkit::CornerRadii{6.0f, 6.0f, 0.0f, 0.0f}));
  const toolkit::Color body = std::get<toolkit::Color>(quads[1].background);
  const toolkit::Color upper = std::get<toolkit::Color>(quads[2].background);
  EXPECT_GT(body.r, upper.r);
  EXPECT_EQ(driver_.draw().texts()[0].color, TEXT);
}

TEST_F(SwitchScript, EveryColourOfADisabledSwitchHasAlphaPointFour) {
  ToggleSwitch disabled(params_.toggle, "MTB\nOn", kIvory);
  disabled.disabled = true;
  driver_.rebuild(disabled);
  const toolkit::RecordingPainter& painter = driver_.draw();
  // std::get throws if a background is not a plain colour, so this loop also requires that the
  // disabled switch paints no other kind of fill.
  for (const auto& call : painter.quads()) EXPECT_EQ(std::get<toolkit::Color>(call.background).a, 0.4f);
  for (const toolkit::TextRecord& text : painter.texts()) EXPECT_EQ(text.color.a, 0.4f);
}

class PowerScript : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(driver_.balanced()); }

  // The face's top edge: the first quad of the face look.
  float face_top() { return driver_.draw().quads().at(0).quad.bounds.y; }
  // The last stroke's colour: the power symbol.
  std::vector<toolkit::StrokeCommand> symbol_strokes() {
    // Strokes are gathered across all geometries in painting order, and other commands are
    // dropped. Index 0 is thus the stroke lying undermost, which the colour test relies on to find
    // the halo. Each call draws afresh, so the result reflects the current hover and value.
    std::vector<toolkit::StrokeCommand> strokes;
    for (const auto& call : driver_.draw().geometries()) {
      for (const toolkit::FrameCommand& command : call.geometry.commands()) {
        if (const auto* stroke = std::get_if<toolkit::StrokeCommand>(&command)) strokes.push_back(*stroke);
      }
    }
    return strokes;
  }

  // Declared before driver_, whose toggle is constructed from params_.toggle.
  test_support::TestParameters params_;
  ControlDriver<PowerToggle<>> driver_{PowerToggle<>(params_.toggle, ACCENT_GREEN)};
};

// The face sits one pixel lower while the toggle is held or on. The first press turns it on and
// holds it (21), and the release leaves it on (21). The second press turns it off but holds it
// (still 21), and only that release brings it back to 20.
TEST_F(PowerScript, ANormalToggleSinksWhileHeldAndWhileOn) {
  EXPECT_EQ(face_top(), 20.0f);
  driver_.move_to({20.0f, 30.0f});
  driver_.press();
  // The press alone publishes begin, set and end. The flip does not wait for the release, so a
  // release that never arrives leaves no gesture open.
  EXPECT_EQ(driver_.pushed().size(), 3u);
  EXPECT_EQ(face_top(), 21.0f);
  driver_.release();
  EXPECT_TRUE(driver_.signals().redraw);
  EXPECT_EQ(face_top(), 21.0f);  // now on
  driver_.press();
  EXPECT_EQ(face_top(), 21.0f);  // held
  driver_.release();
  EXPECT_EQ(face_top(), 20.0f);  // off again
}

TEST_F(PowerScript, ACompactToggleNeverMoves) {
  PowerToggle<> compact(params_.toggle, ACCENT_GREEN);
  compact.compact = true;
  driver_.rebuild(compact);
  EXPECT_EQ(driver_.bounds().size(), (toolkit::Size{18.0f, 18.0f}));
  driver_.move_to({20.0f, 30.0f});
  driver_.press();
  // Held and already switched on by the press, a normal toggle would be at 21 here. The compact
  // one stays at 20.
  EXPECT_EQ(face_top(), 20.0f);
  driver_.release();
  EXPECT_EQ(face_top(), 20.0f);
}

// Off, the symbol is dim and turns muted under the cursor. On, it takes the accent colour and
// gains a halo, which repeats the arc and the bar at width 4 and alpha 0.1. Since the halo is
// painted first, the symbol's own strokes move from index 0 to index 2.
TEST_F(PowerScript, TheSymbolColourFollowsHoverAndState) {
  std::vector<toolkit::StrokeCommand> strokes = symbol_strokes();
  ASSERT_EQ(strokes.size(), 2u);  // arc and bar, no halo
  EXPECT_EQ(std::get<toolkit::Color>(strokes[0].stroke.paint), TEXT_DIM);
  driver_.move_to({20.0f, 30.0f});
  EXPECT_EQ(std::get<toolkit::Color>(symbol_strokes()[0].stroke.paint), TEXT_MUTED);
  params_.toggle.set_plain(1.0f);
  strokes = symbol_strokes();
  ASSERT_EQ(strokes.size(), 4u);  // the halo first
  EXPECT_EQ(std::get<toolkit::Color>(strokes[0].stroke.paint), ACCENT_GREEN.with_alpha(0.1f));
  EXPECT_EQ(strokes[0].stroke.width, 4.0f);
  EXPECT_EQ(std::get<toolkit::Color>(strokes[2].stroke.paint), ACCENT_GREEN);
  EXPECT_EQ(strokes[2].stroke.width, 1.6f);
  // The value lives in the parameter, so the toggle is still on after this rebuild. It keeps the
  // accent at alpha 0.4 but loses the halo, which puts the symbol back at index 0.
  PowerToggle<> disabled(params_.toggle, ACCENT_GREEN);
  disabled.disabled = true;
  driver_.rebuild(disabled);
  strokes = symbol_strokes();
  ASSERT_EQ(strokes.size(), 2u);  // no halo when disabled
  EXPECT_EQ(std::get<toolkit::Color>(strokes[0].stroke.paint), ACCENT_GREEN.with_alpha(0.4f));
}

TEST_F(PowerScript, ADisabledToggleClearsItsStateAndIgnoresPresses) {
  driver_.move_to({20.0f, 30.0f});
  driver_.press();
  PowerToggle<> disabled(params_.toggle, ACCENT_GREEN);
  disabled.disabled = true;
  // Disabling happens between press and release, so the pressed flag is still set from the enabled
  // toggle. The release has to clear it, or the face would stay sunk.
  driver_.rebuild(disabled);
  driver_.release();
  EXPECT_TRUE(driver_.signals().redraw);
  EXPECT_FALSE(driver_.state<PowerToggle<>::State>().pressed);
  driver_.press();
  EXPECT_TRUE(driver_.pushed().empty());
}

// A view with its own messages embeds the toggle directly.
struct RackMessage {
  std::variant<std::monostate, ParamEdit> edit;
  // This constructor is the one link the toggle needs to publish into a foreign message type: it
  // wraps the ParamEdit, and the view gets its own message.
  explicit RackMessage(ParamEdit e) : edit(e) {}
};

TEST(PowerToggleMessages, PublishesTheFlipAsTheViewsOwnMessage) {
  test_support::TestParameters params;
  PowerToggle<RackMessage> toggle(params.toggle, ACCENT_GREEN);
  toolkit::StateTree node = toolkit::make_state_tree(toggle);
  std::vector<RackMessage> messages;
  // The shell is built over both objects, so messages and signals receive what the widget
  // publishes and must outlive it.
  toolkit::ShellSignals signals;
  toolkit::EventShell<RackMessage> shell(messages, signals);
  const toolkit::LayoutBox box{{0.0f, 0.0f, 22.0f, 23.0f}, {}};
  toggle.handle_event(node, toolkit::MousePressed{}, box, toolkit::Cursor::at({5.0f, 5.0f}), shell);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(std::get<ParamEdit>(messages[1].edit), ParamEdit::set(params.toggle, 1.0f));
  EXPECT_TRUE(signals.captured);
}

}  // namespace
}  // namespace ambrisk
