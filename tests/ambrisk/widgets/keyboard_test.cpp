/*
 * Checks the on-screen keyboard by handing it single events and reading back the note messages it
 * publishes, the signals it raises and the calls it paints. The fixture builds a new widget for
 * nearly every step, so whatever must last between events, above all the pressed and hovered key,
 * has to live in the state node they share. The host's held-note flags are separate: a key lights
 * when either the flags or the pressed key name it. The pointer tests rely on one rule, that a key
 * is released before another is pressed.
 */
#include "ambrisk/widgets/keyboard/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ambrisk/widgets/keyboard/keyboard_look.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "tests/support/editor/recording_shell.h"
#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/input/clock.h"
#include "toolkit/paint/recording_painter.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {
namespace {

using toolkit::Cursor;
using toolkit::Event;
using toolkit::GradientFill;
using toolkit::Point;
using toolkit::Rect;

// What the test application's keyboard publishes.
struct NoteMessage {
  // Compared as a whole, so a test can state the expected messages and their order as one list.
  bool on = false;
  std::uint8_t note = 0;
  friend bool operator==(const NoteMessage&, const NoteMessage&) = default;
};
NoteMessage on(std::uint8_t note) { return {true, note}; }
NoteMessage off(std::uint8_t note) { return {false, note}; }

// 36..96 over 720 × 64: white keys 20 wide, the black-key band 39.68 high.
constexpr Rect kKeyboardBounds{0.0f, 0.0f, 720.0f, 64.0f};
constexpr float kWhiteY = 50.0f;  // below the black keys
constexpr float kBlackY = 10.0f;

// Adds half of a 20 px white key to its left edge. Meant for white notes: a black key is 12 px
// wide, so the same offset would land near its right edge.
float white_x(int note) { return key_rect(keyboard_geometry(36, 96, kKeyboardBounds), note).x + 10.0f; }

class Keyboard : public ::testing::Test {
 protected:
  // The range is given high end first on purpose, so the tests also run through the constructor's
  // sorting.
  OnScreenKeyboard<NoteMessage> keyboard(bool reverse = false) const {
    return OnScreenKeyboard<NoteMessage>(held_, 96, 36)
        .on_press([](std::uint8_t n) { return on(n); })
        .on_release([](std::uint8_t n) { return off(n); })
        .reverse_keys(reverse);
  }

  // Sends the event with the cursor at `at` (none: unavailable) and returns what was published.
  std::vector<NoteMessage> send(const Event& event, std::optional<Point> at) {
    // A fresh widget handles each event, as after a view rebuild, with node_ carrying the state
    // over. next_event() comes first so that the messages and signals read afterwards belong to
    // this event alone.
    OnScreenKeyboard<NoteMessage> widget = keyboard();
    shell_.next_event();
    widget.handle_event(node_, event, {kKeyboardBounds, {}}, at ? Cursor::at(*at) : Cursor::unavailable(), shell_.shell());
    return shell_.messages();
  }
  std::vector<NoteMessage> move(Point p) { return send(toolkit::MouseMoved{p}, p); }
  // Mouse button events carry no position, so the key is found from the cursor passed beside them.
  // Finger events bring their own point.
  std::vector<NoteMessage> press(Point p) { return send(toolkit::MousePressed{toolkit::MouseButton::Left}, p); }
  std::vector<NoteMessage> release(Point p) { return send(toolkit::MouseReleased{toolkit::MouseButton::Left}, p); }

  const toolkit::RecordingPainter& draw(const OnScreenKeyboard<NoteMessage>& widget, Rect bounds,
                                        std::optional<Point> cursor = std::nullopt) {
    painter_.clear();
    widget.draw(node_, painter_, {}, {bounds, {}}, cursor ? Cursor::at(*cursor) : Cursor::unavailable());
    return painter_;
  }
  // Key faces are told apart by their fill, so a count of matching gradients says how many keys
  // are in a given state.
  std::size_t quads_filled_with(const GradientFill& fill) const {
    const auto quads = painter_.quads();
    return static_cast<std::size_t>(std::count_if(quads.begin(), quads.end(), [&](const auto& call) {
      return call.background == toolkit::Background(fill);
    }));
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const toolkit::TextRecord& text : painter_.texts()) result.push_back(text.content);
    return result;
  }

  // Must stay ahead of node_, which is initialised from keyboard() and so reads these flags;
  // clock_ and measure_ likewise precede the members built on them.
  HeldNoteFlags held_{};
  toolkit::StateTree node_ = toolkit::make_state_tree(keyboard());
  toolkit::FakeClock clock_;
  test_support::RecordingShell<NoteMessage> shell_{clock_};
  toolkit::MonospaceTextMeasure measure_;
  toolkit::RecordingPainter painter_{measure_};
};

TEST_F(Keyboard, ConstructorSortsTheRangeAndCapsItAt127) {
  const OnScreenKeyboard<NoteMessage> widget(held_, 200, 36);
  EXPECT_EQ(widget.low(), 36);
  EXPECT_EQ(widget.high(), 127);
  EXPECT_EQ(widget.size_rule().width, toolkit::LengthRule::fill());
  EXPECT_EQ(widget.size_rule().height, toolkit::LengthRule::fixed(64.0f));
}

TEST_F(Keyboard, LabelsTheCsFromC2ToC7) {
  draw(keyboard(), kKeyboardBounds);
  EXPECT_EQ(texts(), (std::vector<std::string>{"C2", "C3", "C4", "C5", "C6", "C7"}));
  const std::vector<toolkit::TextRecord> records = painter_.texts();
  // Labels are centred on their keys: the first white key is 20 px wide, giving x 10, and the last
  // begins at 700, giving 710. The baseline of reference is 11.2 px above the bottom edge.
  EXPECT_EQ(records.front().position, (Point{10.0f, 64.0f - 11.2f}));
  EXPECT_EQ(records.back().position, (Point{710.0f, 64.0f - 11.2f}));
  EXPECT_EQ(records.front().font, geist_mono());
  EXPECT_EQ(records.front().size, 9.0f);
}

TEST_F(Keyboard, PressOnTheOverlapPlaysTheBlackKeyAndBelowTheBandTheWhiteOne) {
  // The black key 37 is centred on the boundary at x 20 and covers 14 to 26, so x 16 lies over
  // both keys and the black one wins.
  EXPECT_EQ(press({16.0f, kBlackY}), std::vector<NoteMessage>{on(37)});
  EXPECT_EQ(shell_.signals().captured, true);
  EXPECT_EQ(release({16.0f, kBlackY}), std::vector<NoteMessage>{off(37)});
  // Exactly 39.68 px down, the end of the black band. The edge itself belongs to the white key.
  EXPECT_EQ(press({16.0f, 0.62f * 64.0f}), std::vector<NoteMessage>{on(36)});
}

TEST_F(Keyboard, PressOutsideAnyKeyOrWithAnotherButtonDoesNothing) {
  EXPECT_TRUE(press({730.0f, kWhiteY}).empty());
  EXPECT_FALSE(shell_.signals().captured);
  EXPECT_TRUE(send(toolkit::MousePressed{toolkit::MouseButton::Right}, Point{10.0f, kWhiteY}).empty());
  // A release with no key held publishes nothing, even when it happens over a key.
  EXPECT_TRUE(release({10.0f, kWhiteY}).empty());
  EXPECT_FALSE(shell_.signals().captured);
}

TEST_F(Keyboard, DragReleasesEachKeyBeforePressingTheNextInPointerOrder) {
  std::vector<NoteMessage> all;
  const auto add = [&](const std::vector<NoteMessage>& messages) {
    all.insert(all.end(), messages.begin(), messages.end());
  };
  add(press({white_x(36), kWhiteY}));
  add(move({white_x(36) + 5.0f, kWhiteY}));  // the same key: nothing
  add(move({white_x(38), kWhiteY}));
  add(move({white_x(40), kWhiteY}));
  add(move({white_x(38), kWhiteY}));
  add(release({white_x(38), kWhiteY}));
  // Each note is switched off before the next goes on, so two notes never overlap in this drag,
  // and going back to a key plays it again.
  EXPECT_EQ(all, (std::vector<NoteMessage>{on(36), off(36), on(38), off(38), on(40), off(40), on(38), off(38)}));
}

TEST_F(Keyboard, SlideOffTheKeyboardReleasesAndReleaseOutsideStillReleases) {
  press({white_x(40), kWhiteY});
  // Leaving the keys ends the note at once, so the later release has nothing left to send.
  EXPECT_EQ(move({white_x(40), 100.0f}), std::vector<NoteMessage>{off(40)});
  EXPECT_TRUE(release({white_x(40), 100.0f}).empty());

  press({white_x(40), kWhiteY});
  EXPECT_EQ(release({white_x(40), 300.0f}), std::vector<NoteMessage>{off(40)});
  // The release is claimed although it falls outside the bounds, because it ends a press that
  // began on a key.
  EXPECT_TRUE(shell_.signals().captured);
}

TEST_F(Keyboard, SecondPressReleasesTheHeldKeyBeforePlayingTheNext) {
  press({white_x(36), kWhiteY});
  // The cursor still rests on key 36 while the finger lands on 43: the finger's own point must
  // decide. There is one pressed key for mouse and fingers together, so 36 is ended first, and the
  // mouse release at the end finds nothing to do.
  EXPECT_EQ(send(toolkit::FingerPressed{7, {white_x(43), kWhiteY}}, Point{white_x(36), kWhiteY}),
            (std::vector<NoteMessage>{off(36), on(43)}));
  EXPECT_EQ(send(toolkit::FingerLifted{7, {white_x(43), kWhiteY}}, Point{white_x(36), kWhiteY}),
            std::vector<NoteMessage>{off(43)});
  EXPECT_TRUE(release({white_x(36), kWhiteY}).empty());
}

TEST_F(Keyboard, FingerMovesDoNotSlideAndALostFingerReleases) {
  send(toolkit::FingerPressed{1, {white_x(50), kWhiteY}}, std::nullopt);
  // Unlike the mouse, a moving finger keeps its first key. A lost finger must still send the
  // release, or the note would go on sounding.
  EXPECT_TRUE(send(toolkit::FingerMoved{1, {white_x(52), kWhiteY}}, std::nullopt).empty());
  EXPECT_EQ(send(toolkit::FingerLost{1, {white_x(52), kWhiteY}}, std::nullopt), std::vector<NoteMessage>{off(50)});
}

TEST_F(Keyboard, StateSurvivesARebuild) {
  press({white_x(60), kWhiteY});
  // Reconciling with a new widget must leave the pressed key in the node. Resetting it would lose
  // the release of note 60.
  keyboard().reconcile(node_);
  EXPECT_EQ(release({0.0f, 200.0f}), std::vector<NoteMessage>{off(60)});
}

TEST_F(Keyboard, HoverRequestsARedrawOnlyWhenTheKeyChanges) {
  move({white_x(40), kWhiteY});
  EXPECT_TRUE(shell_.signals().redraw);
  move({white_x(40) + 3.0f, kWhiteY});
  EXPECT_FALSE(shell_.signals().redraw);
  move({white_x(40), 200.0f});
  EXPECT_TRUE(shell_.signals().redraw);
  // From no key to no key: the pointer moved, but nothing on screen would change.
  move({white_x(40), 201.0f});
  EXPECT_FALSE(shell_.signals().redraw);
}

TEST_F(Keyboard, CursorIsAPointingHandOverAKey) {
  const OnScreenKeyboard<NoteMessage> widget = keyboard();
  // x 100 is the boundary between two white keys, with black key 44 centred on it; y 70 in the
  // next check is below the 64 px strip.
  EXPECT_EQ(widget.cursor_kind(node_, {kKeyboardBounds, {}}, Cursor::at({100.0f, 10.0f})), toolkit::CursorKind::PointingHand);
  EXPECT_EQ(widget.cursor_kind(node_, {kKeyboardBounds, {}}, Cursor::at({100.0f, 70.0f})), toolkit::CursorKind::Default);
  EXPECT_EQ(widget.cursor_kind(node_, {kKeyboardBounds, {}}, Cursor::unavailable()), toolkit::CursorKind::Default);
}

TEST_F(Keyboard, NoLabelsOnALowStripOrNarrowKeys) {
  struct Case {
    Rect bounds;
    bool labels;
  };
  // Both limits are inclusive: a height of 44 px and a white key width of 15 px still show labels.
  // 540 / 36 is exactly 15, while 539 / 36 is 14.97. The custom letter vanishes together with the
  // octave names.
  const Case cases[] = {
      {{0, 0, 720, 44}, true},
      {{0, 0, 720, 43.9f}, false},
      {{0, 0, 540, 64}, true},    // white keys exactly 15
      {{0, 0, 539, 64}, false},   // just under 15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bounds.width << " x " << c.bounds.height);
    draw(keyboard().labels({{60, U'z'}}), c.bounds);
    EXPECT_EQ(painter_.texts().empty(), !c.labels);
  }
}

TEST_F(Keyboard, HeldNoteLightsWithoutTheMouse) {
  held_[40] = true;
  held_[42] = true;
  draw(keyboard(), kKeyboardBounds);
  const GradientFill lit_white = key_gradient(scaled_rgb(ACCENT, 0.78f), ACCENT);
  const GradientFill lit_black_face = key_gradient(scaled_rgb(ACCENT, 0.75f), ACCENT);
  EXPECT_EQ(quads_filled_with(lit_white), 1u);
  EXPECT_EQ(quads_filled_with(lit_black_face), 1u);
  const auto quads = painter_.quads();
  const auto white = std::find_if(quads.begin(), quads.end(), [&](const auto& q) {
    return q.background == toolkit::Background(lit_white);
  });
  // Key 40 covers x 40 to 60; its face leaves half a pixel free on either side and one pixel at
  // the bottom.
  EXPECT_EQ(white->quad.bounds, (Rect{40.5f, 0.0f, 19.0f, 63.0f}));
}

TEST_F(Keyboard, PressedKeyLightsBeforeTheHostReportsIt) {
  // held_ stays false throughout, so the light can come only from the pressed key in the node.
  press({white_x(43), kWhiteY});
  draw(keyboard(), kKeyboardBounds);
  const GradientFill lit_white = key_gradient(scaled_rgb(ACCENT, 0.78f), ACCENT);
  ASSERT_EQ(quads_filled_with(lit_white), 1u);
  release({white_x(43), kWhiteY});
  draw(keyboard(), kKeyboardBounds);
  EXPECT_EQ(quads_filled_with(lit_white), 0u);
}

// One keyboard drawn again and again, as a kept view is, draws what a new one draws: its calls are
// handed back only while its bounds, pressed key and hovered key stay.
TEST_F(Keyboard, TheSameKeyboardDrawnAgainDrawsWhatANewOneDraws) {
  const OnScreenKeyboard<NoteMessage> kept = keyboard();
  const auto drawn_anew = [&](Rect bounds, std::optional<Point> cursor) {
    // The calls are copied because draw() returns the fixture's one painter, which the next draw
    // clears; a reference would show the later picture.
    return std::vector<toolkit::RecordingPainter::Call>(draw(keyboard(), bounds, cursor).calls());
  };
  const auto drawn_kept = [&](Rect bounds, std::optional<Point> cursor) {
    return std::vector<toolkit::RecordingPainter::Call>(draw(kept, bounds, cursor).calls());
  };
  const auto resting = drawn_kept(kKeyboardBounds, std::nullopt);
  EXPECT_EQ(resting, drawn_anew(kKeyboardBounds, std::nullopt));
  const Point over_40{white_x(40), kWhiteY};
  EXPECT_EQ(drawn_kept(kKeyboardBounds, over_40), drawn_anew(kKeyboardBounds, over_40));
  EXPECT_NE(drawn_kept(kKeyboardBounds, over_40), resting) << "hovered";
  press({white_x(43), kWhiteY});
  // The press changes the node and not the widget, so the kept keyboard must notice it there
  // instead of repeating its earlier calls.
  EXPECT_EQ(drawn_kept(kKeyboardBounds, std::nullopt), drawn_anew(kKeyboardBounds, std::nullopt)) << "pressed";
  release({white_x(43), kWhiteY});
  EXPECT_EQ(drawn_kept(kKeyboardBounds, std::nullopt), resting) << "released";
  // A new position and a new width at once: white keys shrink from 20 px to 16.7 px, so repeated
  // calls would be wrong in size as well as place.
  const Rect moved{0.0f, 100.0f, 600.0f, 64.0f};
  EXPECT_EQ(drawn_kept(moved, std::nullopt), drawn_anew(moved, std::nullopt));
}

TEST_F(Keyboard, ReverseLookSwapsTheColoursAndHoverStillBrightens) {
  struct Case {
    bool reverse;
    Color white_top, white_bottom, black_top, black_bottom;
  };
  // The second row is the first with its white and black pairs exchanged. The 61 notes from 36 to
  // 96 make 36 white and 25 black keys, so the counts also show that no key took the other kind's
  // colours.
  const Case cases[] = {
      {false, {0.74f, 0.76f, 0.79f, 1}, {0.86f, 0.875f, 0.89f, 1}, {0.12f, 0.13f, 0.15f, 1}, {0.2f, 0.215f, 0.235f, 1}},
      {true, {0.12f, 0.13f, 0.15f, 1}, {0.2f, 0.215f, 0.235f, 1}, {0.74f, 0.76f, 0.79f, 1}, {0.86f, 0.875f, 0.89f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reverse ? "reverse" : "normal");
    draw(keyboard(c.reverse), kKeyboardBounds);
    EXPECT_EQ(quads_filled_with(key_gradient(c.white_top, c.white_bottom)), 36u);
    EXPECT_EQ(quads_filled_with(key_gradient(c.black_top, c.black_bottom)), 25u);

    draw(keyboard(c.reverse), kKeyboardBounds, Point{white_x(40), kWhiteY});
    // Hover raises the key's own colours, by 0.05 on white keys and 0.06 on black ones, so it
    // works in either look; a count of 1 shows that the neighbours stay as they were.
    EXPECT_EQ(quads_filled_with(key_gradient(raised_rgb(c.white_top, 0.05f), raised_rgb(c.white_bottom, 0.05f))), 1u);
    draw(keyboard(c.reverse), kKeyboardBounds, Point{16.0f, kBlackY});
    EXPECT_EQ(quads_filled_with(key_gradient(raised_rgb(c.black_top, 0.06f), raised_rgb(c.black_bottom, 0.06f))), 1u);
  }
  const KeyPalette& reverse = key_palette(true);
  EXPECT_EQ(reverse.white_edge, (Color{0.06f, 0.065f, 0.075f, 1}));
  EXPECT_EQ(reverse.black_body_top, (Color{0.62f, 0.65f, 0.69f, 1}));
  EXPECT_EQ(reverse.black_body_bottom, (Color{0.62f, 0.65f, 0.69f, 1}));
}

TEST_F(Keyboard, LetterLabelsAndTheirRangeBar) {
  held_[61] = true;
  draw(keyboard().labels({{60, U'a'}, {61, U'w'}, {62, U's'}, {20, U'q'}}), kKeyboardBounds);
  const std::vector<toolkit::TextRecord> records = painter_.texts();
  const auto find = [&](const std::string& text) {
    return std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.content == text; });
  };
  ASSERT_NE(find("a"), records.end());
  EXPECT_EQ(find("a")->color, scaled_rgb(key_palette(false).white_label, 0.7f));
  EXPECT_EQ(find("C4"), records.end());  // the letter takes the octave name's place
  ASSERT_NE(find("w"), records.end());
  EXPECT_EQ(find("w")->color, scaled_rgb(ACCENT, 0.35f));  // lit black key
  const float black_height = 0.62f * 64.0f;
  // The letter on a black key is placed from the end of the black band, not from the strip's
  // bottom: 39.68 - 2.5 - 7.2 = 29.98.
  EXPECT_FLOAT_EQ(find("w")->position.y, black_height - 2.5f - 7.2f);
  EXPECT_EQ(find("q"), records.end());  // outside the range
  const std::vector<toolkit::Quad> bars = painter_.quads_of(ACCENT.with_alpha(0.8f));
  ASSERT_EQ(bars.size(), 1u);
  const KeyboardGeometry g = keyboard_geometry(36, 96, kKeyboardBounds);
  // The bar spans the labelled keys within the range, here from the left edge of key 60 at 280 to
  // the right edge of key 62 at 320, half a pixel in on both sides: 39 px wide. The label on note
  // 20 does not stretch it.
  const float left = key_rect(g, 60).x + 0.5f;
  const float right = key_rect(g, 62).right() - 0.5f;
  EXPECT_EQ(bars[0].bounds, (Rect{left, 0.0f, right - left, 2.0f}));
}

TEST_F(Keyboard, LabelTextIsUtf8) {
  // One case for each encoded length, from one byte to four. 0xD800 is a surrogate, which UTF-8
  // cannot encode, so it becomes the replacement character U+FFFD.
  EXPECT_EQ(key_label_text(U'a'), "a");
  EXPECT_EQ(key_label_text(U'\u00e9'), "\xc3\xa9");
  EXPECT_EQ(key_label_text(U'\u20ac'), "\xe2\x82\xac");
  EXPECT_EQ(key_label_text(U'\U0001F3B9'), "\xf0\x9f\x8e\xb9");
  EXPECT_EQ(key_label_text(0xD800), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace ambrisk
