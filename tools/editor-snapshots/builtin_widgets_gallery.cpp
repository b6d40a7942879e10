// The toolkit's built-in widgets in each of their states (idle, hovered, pressed, focused, open,
// disabled), each cell a small program of its own driven by scripted input, for review by eye.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/widgets/captions.h"
#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/button_styles.h"
#include "ambrisk/widgets/looks/gradients.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/menu_styles.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/stack.h"
#include "toolkit/runtime/runtime.h"
#include "toolkit/widgets/choice_list.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/scrollable.h"
#include "toolkit/widgets/text_input.h"
#include "toolkit/widgets/text_label.h"
#include "toolkit/widgets/tip_frame.h"
#include "tools/editor-snapshots/offset_painter.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {
namespace {

using namespace ambrisk;
using toolkit::Element;
using toolkit::Event;
using toolkit::LengthRule;
using toolkit::Painter;
using toolkit::Point;
using toolkit::Rect;
using toolkit::Size;
using Msg = std::string;

// Larger than the 900 by 700 snapshot, so it covers every caption position.
const Rect kEverywhere{0, 0, 2000, 2000};
// The step from one cell to the next: column 4 starts at 130 + 4 × 150 = 730, so a cell 145 wide
// ends at 875, inside the 900 wide snapshot. Cells wider than 150 would overlap their neighbours.
constexpr float kColumn = 150.0f;
constexpr float kLeft = 130.0f;

// A cell's program: its state is the text a text input last published.
using View = std::function<Element<Msg>(const std::string&)>;
using Script = std::function<void(std::function<void(Event)>)>;

// Bundles the initial state, the update, the view and the subscriptions of one cell. The update
// keeps only messages that start with "input:", so "input:Dark" stores "Dark"; others, such as
// "press" or "copy", change nothing. The stored text goes back into the view, and without that
// step a text field would lose what was typed as soon as its view was rebuilt.
toolkit::Application<std::string, Msg> cell_app(View view) {
  return {[] {
            return std::pair{std::string(), toolkit::Task<Msg>::none()};
          },
          [](std::string& text, Msg message) {
            if (message.rfind("input:", 0) == 0) text = message.substr(6);
            return toolkit::Task<Msg>::none();
          },
          std::move(view), [](const std::string&) { return toolkit::Subscription<Msg>::none(); }};
}

// Runs a cell from start to end: build the runtime, play the script, then draw once, so the
// picture shows the state after the last event. Script positions are relative to the cell, because
// only the drawing is shifted to `at`.
void cell(Painter& p, Point at, Size size, const View& view, const Script& script) {
  // Declared before the runtime that is given it, so it is destroyed after it.
  const toolkit::FakeClock clock;
  toolkit::Runtime<std::string, Msg> runtime(cell_app(view), p.text_measure(), clock, size);
  // Each event goes out as a batch of its own. The span points at the lambda's parameter and is
  // valid only during the dispatch call.
  script([&](Event event) { runtime.dispatch(std::span<const Event>(&event, 1)); });
  OffsetPainter moved(p, at);
  runtime.draw(moved);
}

void caption(Painter& p, const std::string& text, float x, float y) {
  draw_label_text(p, caption_text(text), geist_mono(toolkit::FontWeight::Medium), toolkit::HorizontalAlignment::Left,
                  TEXT_DIM, CAPTION_TEXT_SIZE, x, y, kEverywhere);
}

// The name is drawn above the cell, and the script brings the widget into that state before it is
// drawn.
struct State {
  const char* name;
  Script script;
};

// Sends nothing, so the widget is drawn as first built; it also serves as the empty tail for
// scripts that take a `more`.
Script idle() {
  return [](const auto&) {};
}
Script hover(Point at) {
  return [at](const auto& send) { send(toolkit::MouseMoved{at}); };
}
// Leaves out the release, so the widget is still pressed when the cell is drawn. The move comes
// first to put the pointer over the widget before the press.
Script hold(Point at) {
  return [at](const auto& send) {
    send(toolkit::MouseMoved{at});
    send(toolkit::MousePressed{});
  };
}
// Completes the click before `more` runs. Without the release a text field would still be
// selecting, and a later mouse move would drag its selection. `more` is captured by copy, so the
// script stays valid after this call returns.
Script click_then(Point at, Script more) {
  return [at, more](const auto& send) {
    send(toolkit::MouseMoved{at});
    send(toolkit::MousePressed{});
    send(toolkit::MouseReleased{});
    more(send);
  };
}
// Sends one key press per char, so the text must be plain ASCII; a multi-byte character would be
// torn into pieces. The field has to be focused first, which is why the gallery wraps this in
// click_then.
Script type(std::string text, int select_left = 0) {
  return [text, select_left](const auto& send) {
    for (const char c : text)
      send(toolkit::KeyPressed{toolkit::LogicalKey::of(std::string(1, c)), {}, {}, false, std::string(1, c)});
    const toolkit::Modifiers shift{toolkit::Modifiers::shift_bit};
    // Each Shift+Left moves the caret one step and leaves the other end of the selection in place:
    // "Dark organ" with 5 steps ends up with "organ" selected.
    for (int i = 0; i < select_left; ++i) {
      send(toolkit::KeyPressed{toolkit::LogicalKey::of(toolkit::NamedKey::ArrowLeft), {}, shift, false, {}});
    }
  };
}

// One row: the caption, then one cell per state, each `size` large.
void widget_row(Painter& p, float y, const std::string& name, Size size, const View& view,
                const std::vector<State>& states) {
  caption(p, name, 20, y + 10);
  // All states of a row share one view and differ only in their scripts. Each gets a fresh runtime
  // through cell(), so nothing carries over from one state to the next.
  for (std::size_t i = 0; i < states.size(); ++i) {
    const float x = kLeft + kColumn * static_cast<float>(i);
    caption(p, states[i].name, x, y - 8);
    cell(p, {x, y}, size, view, states[i].script);
  }
}

Element<Msg> label(const std::string& text, toolkit::Color color = TEXT) {
  return toolkit::TextLabel<Msg>(text).size(11).color(color);
}

View chip_button(bool enabled) {
  return [enabled](const std::string&) -> Element<Msg> {
    auto button = toolkit::PushButton<Msg>(toolkit::TextLabel<Msg>("Bright").size(11))
                      .padding(toolkit::Padding::symmetric(2, 8))
                      .style(chip_button_style(false));
    // The handler alone decides between the two variants: the disabled cell is the same button
    // without on_press.
    if (enabled) button = std::move(button).on_press("press");
    return button;
  };
}

View tab_button(bool enabled) {
  return [enabled](const std::string&) -> Element<Msg> {
    auto button = toolkit::PushButton<Msg>(toolkit::TextLabel<Msg>("Continental").size(11))
                      .padding({0, 8, 0, 8})
                      .height(LengthRule::fixed(14))
                      .style(tab_button_style(true));
    // As with the chip, a missing handler is what makes the tab disabled.
    if (enabled) button = std::move(button).on_press("press");
    return button;
  };
}

// The preset browser's search field look.
toolkit::TextInputLook search_look(const toolkit::Theme&, toolkit::TextInputStatus status) {
  toolkit::TextInputLook look;
  look.background =
      vertical_gradient({{0.0f, mix_color(SURFACE_DEEPEST, toolkit::Color::black(), 0.55f)}, {0.12f, SURFACE_DEEPEST}});
  // Focus shows in the border and disabling in the value colour. Hovered and Active get the same
  // look, so those two cells differ in nothing this function sets.
  look.border = {status == toolkit::TextInputStatus::Focused ? ACCENT.with_alpha(0.5f) : SHADOW, 1.0f, {4, 4, 4, 4}};
  look.icon_color = TEXT_DIM;
  look.placeholder_color = TEXT_DIM;
  look.value_color = status == toolkit::TextInputStatus::Disabled ? TEXT_FAINT : TEXT;
  look.selection_color = ACCENT.with_alpha(0.35f);
  return look;
}

View search_field(bool enabled) {
  return [enabled](const std::string& text) -> Element<Msg> {
    // `text` is what the field last published, handed back by cell_app, so typed characters reach
    // the drawn value through a full round trip.
    auto input = toolkit::TextInput<Msg>("Search name, type or character…", text)
                     .size(12)
                     .padding(toolkit::Padding::symmetric(8, 10))
                     .width(LengthRule::fixed(140))
                     .style(search_look);
    // The prefix must match the one cell_app strips. The setters can be called only on an rvalue,
    // so an optional one needs the move out and the assignment back. Without on_input the field is
    // disabled and ignores clicks and keys.
    if (enabled) input = std::move(input).on_input([](std::string value) { return "input:" + value; });
    return input;
  };
}

View target_list() {
  return [](const std::string&) -> Element<Msg> {
    const std::vector<std::string> targets = {"Cutoff",      "Resonance",  "Drive",
                                              "Chorus rate", "Delay time", "Reverb mix"};
    // The current choice, "Off", is not one of the listed targets. Both lambdas return the entry
    // itself, since labels and messages are strings here; cell_app ignores such a message because
    // it lacks the "input:" prefix.
    return toolkit::ChoiceList<Msg>(
               targets, std::optional<std::string>("Off"), [](const std::string& t) { return t; },
               [](const std::string& t) { return t; })
        .width(LengthRule::fixed(130))
        .text_size(11)
        .handle_size(8)
        .padding(toolkit::Padding::symmetric(4, 8))
        .field_style(control_style(ACCENT))
        .menu_style(picklist_style);
  };
}

View tipped_button() {
  return [](const std::string&) -> Element<Msg> {
    // Built first and then moved into the frame as its second part. It is drawn only while the
    // button is hovered, so the idle cell shows the button alone.
    Element<Msg> tip =
        toolkit::BoxFrame<Msg>(label("Copy preset")).padding(toolkit::Padding::symmetric(4, 8)).style(tooltip_style);
    return toolkit::TipFrame<Msg>(toolkit::PushButton<Msg>(label("Copy"))
                                      .padding(toolkit::Padding::symmetric(4, 8))
                                      .on_press("copy")
                                      .style(icon_button_style),
                                  std::move(tip))
        .gap(4)
        .padding(0);
  };
}

toolkit::ScrollbarLook scrollbar_look(const toolkit::Theme&, toolkit::ControlStatus status) {
  toolkit::ScrollbarLook look;
  look.rail = toolkit::Color::black().with_alpha(0.25f);
  // The thumb gets more opaque with each step of interaction: 0.18 at rest, 0.3 when hovered and
  // 0.45 for every other status.
  const float alpha = status == toolkit::ControlStatus::Active    ? 0.18f
                      : status == toolkit::ControlStatus::Hovered ? 0.3f
                                                                  : 0.45f;
  look.thumb = HIGHLIGHT.with_alpha(alpha);
  return look;
}

View result_rows() {
  return [](const std::string&) -> Element<Msg> {
    toolkit::VStack<Msg> column;
    // Twelve rows of 26 need at least 312, well over the 110 of the scrollable, so there is
    // something to scroll. Only the first row passes true to result_row_style.
    for (int i = 0; i < 12; ++i) {
      column.add(toolkit::PushButton<Msg>(label("Preset " + std::to_string(i + 1), TEXT_MUTED))
                     .height(LengthRule::fixed(26))
                     .width(LengthRule::fill())
                     .padding({5, 8, 5, 8})
                     .on_press("row")
                     .style(result_row_style(i == 0)));
    }
    return toolkit::BoxFrame<Msg>(
               toolkit::Scrollable<Msg>(std::move(column)).height(LengthRule::fixed(110)).style(scrollbar_look))
        .width(LengthRule::fixed(130))
        .style(card_style);
  };
}

Script wheel_down(int notches, Script more) {
  return [notches, more](const auto& send) {
    // Puts the pointer over the list before the wheel turns. Every notch is 40 pixels, so the two
    // used in the gallery add up to 80.
    send(toolkit::MouseMoved{{60, 50}});
    for (int i = 0; i < notches; ++i) send(toolkit::WheelScrolled{{toolkit::ScrollDelta::Unit::Pixels, 0, -40}});
    more(send);
  };
}

View labels() {
  return [](const std::string&) -> Element<Msg> {
    // The fixed width of 120 makes the alignment visible: a label shrunk to its widest line would
    // leave that line no room to shift. The two-line labels also show that each line is aligned by
    // itself.
    return toolkit::VStack<Msg>()
        .spacing(4)
        .push(toolkit::TextLabel<Msg>("Left\naligned").size(11).color(TEXT).width(LengthRule::fixed(120)))
        .push(toolkit::TextLabel<Msg>("Centred\nlines")
                  .size(11)
                  .color(TEXT_MUTED)
                  .width(LengthRule::fixed(120))
                  .align_x(toolkit::HorizontalAlignment::Center))
        .push(toolkit::TextLabel<Msg>("Right")
                  .font(geist_mono())
                  .size(10.5f)
                  .color(ACCENT)
                  .width(LengthRule::fixed(120))
                  .align_x(toolkit::HorizontalAlignment::Right));
  };
}

void draw_gallery(Painter& p) {
  widget_row(p, 30, "PushButton chip", {140, 30}, chip_button(true),
             {{"idle", idle()}, {"hovered", hover({10, 8})}, {"pressed", hold({10, 8})}});
  // The disabled cell needs another view, so it cannot be one of the row's states and is placed by
  // hand. Three states fill columns 0 to 2, which puts it in column 3 at x 580. Its caption sits
  // at 22, the 8 above the cell that widget_row uses. Adding a state to the row means moving this
  // cell.
  cell(p, {kLeft + 3 * kColumn, 30}, {140, 30}, chip_button(false), hold({10, 8}));
  caption(p, "disabled", kLeft + 3 * kColumn, 22);
  widget_row(p, 80, "PushButton tab", {140, 30}, tab_button(true),
             {{"idle", idle()}, {"hovered", hover({10, 7})}, {"pressed", hold({10, 7})}});
  cell(p, {kLeft + 3 * kColumn, 80}, {140, 30}, tab_button(false), hover({10, 7}));
  caption(p, "disabled", kLeft + 3 * kColumn, 72);
  widget_row(p, 130, "TextInput", {145, 40}, search_field(true),
             {{"idle", idle()},
              {"hovered", hover({20, 10})},
              {"focused", click_then({20, 10}, type("Dark organ"))},
              {"selection", click_then({20, 10}, type("Dark organ", 5))}});
  // Four states come before this one, so it takes column 4.
  cell(p, {kLeft + 4 * kColumn, 130}, {145, 40}, search_field(false), hover({20, 10}));
  caption(p, "disabled", kLeft + 4 * kColumn, 122);
  // The cell is far taller than the closed field to leave room for the open menu. The "open"
  // script clicks the field and then moves the pointer down to (40, 50).
  widget_row(p, 190, "ChoiceList", {145, 180}, target_list(),
             {{"idle", idle()}, {"hovered", hover({20, 10})}, {"open", click_then({20, 10}, hover({40, 50}))}});
  widget_row(p, 390, "TipFrame", {145, 60}, tipped_button(), {{"idle", idle()}, {"hovered", hover({10, 10})}});
  // The frame is 130 wide, so x 124 lies 6 from its right edge, over the scrollbar. "thumb
  // dragged" presses there without moving on or releasing.
  widget_row(p, 470, "Scrollable", {145, 120}, result_rows(),
             {{"idle", idle()},
              {"wheeled", wheel_down(2, idle())},
              {"thumb hovered", wheel_down(2, hover({124, 40}))},
              {"thumb dragged", wheel_down(2, hold({124, 40}))}});
  widget_row(p, 610, "TextLabel", {140, 70}, labels(), {{"aligned", idle()}});
}

}  // namespace

std::vector<Snapshot> builtin_widget_snapshots() {
  // The last row starts at 610 and is 70 high, so it ends at 680 of 700; another row below it
  // needs a taller snapshot.
  return {{"builtin-widgets", {900, 700}, SURFACE_WELL, draw_gallery}};
}

}  // namespace snapshots
