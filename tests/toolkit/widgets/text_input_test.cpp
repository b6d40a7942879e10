/*
 * Checks a TextInput from key presses and clicks down to the messages it publishes. An edit
 * publishes the new text as a message; the test app stores it, and the view is rebuilt with it as
 * the input's value, so typing works as a round trip. An input takes keys only while focused,
 * which is why the tests click on it first. Where widget_app gets true as its second argument,
 * keys the input did not capture are published as "uncaptured ..." messages.
 */
#include "toolkit/widgets/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/widgets/widget_app.h"
#include "toolkit/layout/stack.h"

namespace toolkit {
namespace {

using testing::Msg;
using testing::Seen;
using testing::widget_app;
using testing::WidgetRuntime;

constexpr Modifiers kShift{Modifiers::shift_bit};
constexpr Modifiers kCtrl{Modifiers::ctrl_bit};

// One input 200 × 20 at the top-left corner, its value the last edit.
Element<Msg> one_input(const Seen& seen) {
  return VStack<Msg>().push(TextInput<Msg>("Search", seen.text)
                                .id(WidgetId{"search"})
                                .size(10)
                                .line_height(1.0f)
                                .padding(Padding::all(5))
                                .width(LengthRule::fixed(200))
                                .on_input([](std::string text) { return "input:" + text; })
                                .on_submit("submit"));
}

// Sends one key press per byte, so it suits ASCII only; a longer character such as "é" has to be
// sent whole through key_press.
void type(WidgetRuntime& app, const std::string& text) {
  for (const char c : text)
    app.key_press(LogicalKey::of(std::string(1, c)), PhysicalKey::Unidentified, std::string(1, c));
}

// Holds the modifiers for this one key and clears them afterwards, so that text typed next arrives
// without Shift or Ctrl.
void named(WidgetRuntime& app, NamedKey key, Modifiers modifiers = {}) {
  app.set_modifiers(modifiers);
  app.key_press(LogicalKey::of(key), PhysicalKey::Unidentified);
  app.set_modifiers({});
}

std::vector<Msg> inputs(const WidgetRuntime& app) {
  std::vector<Msg> result;
  for (const Msg& message : app.updates()) {
    // The prefix "input:" is 6 characters long; what follows is the edited text. Other messages,
    // such as "submit", are left out.
    if (testing::has_prefix(message, "input:")) result.push_back(message.substr(6));
  }
  return result;
}

std::string focus_of(WidgetRuntime& app, std::string_view id) {
  const Description description = app.describe();
  for (const Description* node : description.find_kind("TextInput")) {
    // The input's third described text is its focus state, "focused" or "unfocused". An unknown id
    // yields "missing", which fails a comparison with either.
    if (node->facts.id && node->facts.id->name == id) return node->facts.texts.at(2);
  }
  return "missing";
}

TEST(TextInput, AnEditSequenceGivesTheExactTextsInOrder) {
  WidgetRuntime app(widget_app(one_input));
  app.click_at({100, 10});
  type(app, "dark");
  // Two Shift+Left presses select "rk", and Backspace erases both in one edit, from "dark" to
  // "da". Moving and selecting publish nothing, so they leave no entry in the expected list.
  named(app, NamedKey::ArrowLeft, kShift);
  named(app, NamedKey::ArrowLeft, kShift);
  named(app, NamedKey::Backspace);
  named(app, NamedKey::Home);
  type(app, "x");
  EXPECT_EQ(inputs(app), (std::vector<Msg>{"d", "da", "dar", "dark", "da", "xda"}));
}

TEST(TextInput, EditingKeysTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<NamedKey, Modifiers>> keys;
    const char* typed_after;
    const char* expected;
  };
  // Each case starts from "abcd" with the cursor at the end. In the shift home case, Left puts the
  // cursor before "d", Shift+Home selects "abc", and "z" replaces that to give "zd".
  const std::vector<Case> cases = {
      {"delete at the start", {{NamedKey::Home, {}}, {NamedKey::Delete, {}}}, "", "bcd"},
      {"right moves one", {{NamedKey::Home, {}}, {NamedKey::ArrowRight, {}}}, "-", "a-bcd"},
      {"end after home", {{NamedKey::Home, {}}, {NamedKey::End, {}}}, "!", "abcd!"},
      {"shift home selects to the start", {{NamedKey::ArrowLeft, {}}, {NamedKey::Home, kShift}}, "z", "zd"},
      {"left collapses a selection to its start", {{NamedKey::Home, kShift}, {NamedKey::ArrowLeft, {}}}, "<", "<abcd"},
      {"backspace at the start does nothing", {{NamedKey::Home, {}}, {NamedKey::Backspace, {}}}, "", "abcd"},
  };
  for (const Case& c : cases) {
    // A new app per case keeps text, cursor and focus from carrying over.
    WidgetRuntime app(widget_app(one_input));
    app.click_at({100, 10});
    type(app, "abcd");
    for (const auto& [key, modifiers] : c.keys) named(app, key, modifiers);
    type(app, c.typed_after);
    EXPECT_EQ(app.state().text, c.expected) << c.name;
  }
}

TEST(TextInput, CtrlASelectsAllAndTypingReplacesIt) {
  WidgetRuntime app(widget_app(one_input));
  app.click_at({100, 10});
  type(app, "abc");
  app.set_modifiers(kCtrl);
  // The key press carries the text "a" even though Ctrl is held, so the input has to treat it as a
  // command and not insert it.
  app.key_press(LogicalKey::of("a"), PhysicalKey::KeyA, "a");
  app.set_modifiers({});
  EXPECT_EQ(app.state().text, "abc");  // Ctrl+A types nothing
  type(app, "z");
  EXPECT_EQ(app.state().text, "z");
}

TEST(TextInput, MultiByteCharactersAreEditedWhole) {
  WidgetRuntime app(widget_app(one_input));
  app.click_at({100, 10});
  type(app, "a");
  app.key_press(LogicalKey::of("é"), PhysicalKey::Unidentified, "é");
  named(app, NamedKey::ArrowLeft);
  // Left steps over both bytes of "é", so "b" lands between the two characters: "abé". Delete then
  // removes "é" whole; taking one byte would leave broken UTF-8.
  type(app, "b");
  named(app, NamedKey::Delete);
  EXPECT_EQ(app.state().text, "ab");
}

TEST(TextInput, EnterPublishesTheSubmitMessageAndIsCaptured) {
  WidgetRuntime app(widget_app(one_input, true));
  app.click_at({100, 10});
  // Enter brings "\r" as its text. The single "submit" shows that this was not inserted as an edit
  // and that the key did not go on uncaptured.
  app.key_press(LogicalKey::of(NamedKey::Enter), PhysicalKey::Enter, "\r");
  EXPECT_EQ(app.updates(), std::vector<Msg>{"submit"});
}

TEST(TextInput, EscapeUnfocusesAndLaterKeysGoUncaptured) {
  WidgetRuntime app(widget_app(one_input, true));
  app.click_at({100, 10});
  EXPECT_TRUE(app.runtime().text_input_focused());
  named(app, NamedKey::Escape);
  EXPECT_EQ(focus_of(app, "search"), "unfocused");
  EXPECT_FALSE(app.runtime().text_input_focused());
  EXPECT_TRUE(app.updates().empty());  // Escape was captured too
  // With the focus gone, the same kind of key that would have edited the text is now reported as
  // uncaptured.
  type(app, "q");
  EXPECT_EQ(app.updates(), std::vector<Msg>{"uncaptured q"});
}

TEST(TextInput, AClickElsewhereUnfocuses) {
  WidgetRuntime app(widget_app(one_input));
  app.click_at({100, 10});
  EXPECT_EQ(focus_of(app, "search"), "focused");
  // The input covers 200 × 20 at the corner, so this point is well outside it.
  app.click_at({300, 300});
  EXPECT_EQ(focus_of(app, "search"), "unfocused");
  EXPECT_FALSE(app.runtime().text_input_focused());
}

TEST(TextInput, AMouseDragSelectsAndTypingReplacesTheSelection) {
  WidgetRuntime app(widget_app(one_input));
  app.click_at({100, 10});
  type(app, "abcdef");
  // Monospace: 0.6 × 10 = 6 pixels a character from x = 5; drag from after "a" to after "d".
  const float advance = MonospaceTextMeasure::advance_per_size * 10;
  // This runs from x = 11 to x = 29, offsets 1 to 4, so "bcd" is selected and the "-" replaces it.
  app.drag({5 + advance, 10}, {5 + 4 * advance, 10}, 3);
  type(app, "-");
  EXPECT_EQ(app.state().text, "a-ef");
}

// Two inputs "a" and "b"; typing "g" into a asks for the focus of b.
Element<Msg> two_inputs(const Seen&) {
  auto input = [](const std::string& id) {
    // The value is passed as empty on each build, so an edit reports just the character typed
    // since: "b z" and not an accumulated text.
    return TextInput<Msg>("", "")
        .id(WidgetId{id})
        .size(10)
        .width(LengthRule::fixed(100))
        .on_input([id](std::string text) { return text == "g" ? "focus:b" : id + " " + text; });
  };
  return VStack<Msg>().push(input("a")).push(input("b"));
}

TEST(TextInput, TheFocusTaskMovesTheFocusFromOneInputToAnother) {
  WidgetRuntime app(widget_app(two_inputs));
  app.click_at({50, 5});
  EXPECT_EQ(focus_of(app, "a"), "focused");
  // The edit message becomes "focus:b", which the test app turns into a focus request; the view
  // itself does not change.
  type(app, "g");
  EXPECT_EQ(focus_of(app, "a"), "unfocused");
  EXPECT_EQ(focus_of(app, "b"), "focused");
  EXPECT_TRUE(app.runtime().text_input_focused());
  type(app, "z");
  EXPECT_EQ(app.updates().back(), "b z");
}

TEST(TextInput, EditsInOneBatchBuildOnEachOther) {
  WidgetRuntime app(widget_app(one_input));
  app.click_at({100, 10});
  // The second key must build on the first one's result. Starting from the empty value the view
  // was built with would give "k" instead of "ok".
  app.send_batch({KeyPressed{LogicalKey::of("o"), PhysicalKey::KeyO, {}, false, "o"},
                  KeyPressed{LogicalKey::of("k"), PhysicalKey::KeyK, {}, false, "k"}});
  EXPECT_EQ(inputs(app), (std::vector<Msg>{"o", "ok"}));
}

TEST(TextInput, WithoutAnEditMessageItIsDisabled) {
  WidgetRuntime app(widget_app(
      [](const Seen&) -> Element<Msg> {
        // No on_input is set, which is what disables the input. The red channel carries 0.1 ×
        // status, so the 0.3 expected below stands for the status numbered 3.
        return TextInput<Msg>("off", "").width(LengthRule::fixed(100)).style([](const Theme&, TextInputStatus status) {
          TextInputLook look;
          look.background = Color{0.1f * static_cast<float>(status), 0, 0, 1};
          return look;
        });
      },
      true));
  // The click must not give it the focus: the key that follows goes uncaptured.
  app.click_at({50, 10});
  type(app, "a");
  EXPECT_EQ(app.updates(), std::vector<Msg>{"uncaptured a"});
  const auto quads = app.draw().quads();
  ASSERT_FALSE(quads.empty());
  EXPECT_EQ(quads[0].background, Background{(Color{0.3f, 0, 0, 1})});
}

}  // namespace
}  // namespace toolkit
