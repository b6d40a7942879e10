// The preset browser's panel and the header's preset selector, driven headless: what they show,
// what their buttons and keys send, and the result list's scrolling.
#include "src/editor/preset_browser_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "src/editor/preset_selector.h"
#include "tests/src/editor/headless_editor.h"
#include "tests/support/editor/test_parameters.h"

namespace {

using toolkit::Description;
using vornikel::EditorMessage;
using vornikel_test::HeadlessEditor;
namespace message = drevolt::browser_message;

// Wraps a browser message in the editor's own message type, the type the buttons' messages are
// compared in.
EditorMessage browser(drevolt::PresetBrowserMessage m) { return m; }

// Finds buttons by what they send rather than by label or position. A disabled button carries no
// message, so it never matches, and an empty result can mean "disabled" as well as "absent". The
// pointers lead into `tree`, which must outlive them.
std::vector<const Description*> buttons_sending(const Description& tree, const EditorMessage& sent) {
  std::vector<const Description*> found;
  for (const Description* button : tree.find_kind("PushButton")) {
    if (toolkit::message_of<EditorMessage>(*button) == sent) found.push_back(button);
  }
  return found;
}

// Every text of the subtree, depth first.
std::vector<std::string> texts_of(const Description& node) {
  // A node's own texts come before those of its children, so the expected lists below read in the
  // order of the tree.
  std::vector<std::string> texts = node.facts.texts;
  for (const Description& child : node.children) {
    for (std::string& text : texts_of(child)) texts.push_back(std::move(text));
  }
  return texts;
}

// The presets the result rows pick, top to bottom.
std::vector<uint8_t> row_presets(const Description& tree) {
  // Rows are told from the panel's other buttons by their Pick message, so chips, Clear and the
  // selector drop out here.
  std::vector<uint8_t> presets;
  for (const Description* button : tree.find_kind("PushButton")) {
    const std::optional<EditorMessage> sent = toolkit::message_of<EditorMessage>(*button);
    if (!sent) continue;
    const auto* browser_message = std::get_if<drevolt::PresetBrowserMessage>(&*sent);
    const auto* pick = browser_message ? std::get_if<message::Pick>(browser_message) : nullptr;
    if (pick != nullptr) presets.push_back(pick->preset);
  }
  return presets;
}

// Gives null unless exactly one button picks the preset, so a duplicated row fails a test just as
// a missing one does. The pointer is good for as long as `tree` lives.
const Description* row_of(const Description& tree, uint8_t preset) {
  const std::vector<const Description*> rows = buttons_sending(tree, browser(message::Pick{preset}));
  return rows.size() == 1 ? rows[0] : nullptr;
}

// Drives the complete editor through clicks and key presses, so focus, key routing and layout take
// part. Each `describe()` is a snapshot: after an input, take a new one before reading bounds or
// texts.
class BrowserView : public ::testing::Test {
 protected:
  // A click on the preset name, as the user opens the browser.
  void open() {
    // The name button carries the preset to go back to, so this finds it just while preset 0 is
    // current and unmodified. A failed ASSERT in here leaves this helper but not the calling test.
    const Description tree = describe();
    const std::vector<const Description*> names = buttons_sending(tree, browser(message::ToggleOpen{0}));
    ASSERT_EQ(names.size(), 1u);
    runtime().click_at(names[0]->facts.bounds.center());
    ASSERT_TRUE(runtime().state().preset_browser().open);
  }
  void type(const std::string& text) {
    // Sends one key press per byte, which suits plain ASCII text; a multi-byte character would be
    // split.
    for (char c : text)
      runtime().key_press(toolkit::LogicalKey::of(std::string(1, c)), toolkit::PhysicalKey::Unidentified,
                          std::string(1, c));
  }
  void press(toolkit::NamedKey key) {
    runtime().key_press(toolkit::LogicalKey::of(key), toolkit::PhysicalKey::Unidentified);
  }
  Description describe() { return runtime().describe(); }
  toolkit::HeadlessRuntime<vornikel::VornikelGui, EditorMessage>& runtime() { return editor.runtime(); }
  vornikel::VornikelParams& params() { return *editor.fixture().handles.params; }
  // Reads the parameter, not the browser's state, so it shows that a load really reached the
  // sound.
  uint8_t preset() { return static_cast<uint8_t>(params().preset.value()); }

  HeadlessEditor editor{{900.0f, 580.0f}};
};

// The browser takes the room of the page and the zone bar, while the on-screen keyboard stays, so
// a preset can be played while browsing.
TEST_F(BrowserView, OpeningReplacesThePageAndTheZoneBarFocusesTheSearchAndKeepsTheKeyboard) {
  EXPECT_EQ(describe().find_kind("ZoneBar").size(), 1u);
  open();
  const Description tree = describe();
  EXPECT_TRUE(tree.find_kind("ZoneBar").empty());
  EXPECT_EQ(tree.find_kind("OnScreenKeyboard").size(), 1u);
  const Description& field = editor.only(tree, "TextInput");
  EXPECT_EQ(field.facts.id, toolkit::WidgetId{"preset-browser-search"});
  // The field reports its value, its placeholder and its focus, in that order; the empty first
  // text means nothing has been typed.
  EXPECT_EQ(field.facts.texts, (std::vector<std::string>{"", "Search name, type or character\u2026", "focused"}));
  EXPECT_TRUE(runtime().runtime().text_input_focused());
  // The panel takes the height between the header and the keyboard.
  const Description& list = editor.only(tree, "Scrollable");
  EXPECT_GT(list.facts.bounds.height, 250.0f);
  // The keyboard strip takes the lowest 48 pixels of the 580, so the list must end at 532 or
  // above.
  EXPECT_LE(list.facts.bounds.bottom(), 580.0f - 48.0f);
}

TEST_F(BrowserView, WithNoFilterEveryPresetIsListedAndClearIsDisabled) {
  open();
  const Description tree = describe();
  EXPECT_NE(tree.find_text("51 of 51"), nullptr);
  EXPECT_EQ(row_presets(tree), runtime().state().preset_browser().presets);
  size_t clear_buttons = 0;
  for (const Description* button : tree.find_kind("PushButton")) {
    // Clear has to be found by its label: without a filter it sends nothing, so a search by
    // message would miss it.
    if (button->find_text("Clear") == nullptr) continue;
    ++clear_buttons;
    EXPECT_TRUE(button->facts.messages.empty());
  }
  // Without this count the loop above would also pass if the button were not there at all.
  EXPECT_EQ(clear_buttons, 1u);
  // The type chips: label and count, all of them clickable.
  const std::vector<std::pair<std::string, uint8_t>> chips{{"All", 255}, {"Init", 0}, {"Bass", 1}, {"Keys", 3}};
  // The three types add up to the total: 2 + 1 + 48 = 51.
  const std::vector<std::string> counts{"51", "2", "1", "48"};
  for (size_t i = 0; i < chips.size(); ++i) {
    const std::vector<const Description*> chip =
        buttons_sending(tree, browser(message::SetTypeFilter{chips[i].second}));
    ASSERT_EQ(chip.size(), 1u) << chips[i].first;
    EXPECT_EQ(texts_of(*chip[0]), (std::vector<std::string>{chips[i].first, counts[i]}));
  }
  // The character chips: the four tags the factory presets carry, in bit order.
  std::vector<std::string> tags;
  // Walking the bits upwards gives the chips in bit order wherever they stand in the tree. A tag
  // without a chip adds nothing to the list.
  for (uint8_t bit = 0; bit < 7; ++bit) {
    for (const Description* chip : buttons_sending(tree, browser(message::ToggleCharacter{bit}))) {
      tags.push_back(texts_of(*chip).front());
    }
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"Bright", "Dark", "Sustained", "Wide"}));
  // The current row: the accent marks its name; its tags follow the category.
  const Description* init = row_of(tree, 0);
  ASSERT_NE(init, nullptr);
  // The first "Init" is the preset's name and the second its category; preset 0 happens to have
  // the same word for both.
  EXPECT_EQ(texts_of(*init), (std::vector<std::string>{"Init", "Init", "Dark \u00B7 Sustained"}));
  EXPECT_EQ(init->find_text("Init")->facts.colors, (std::vector<toolkit::Color>{ambrisk::ACCENT}));
  EXPECT_EQ(init->facts.bounds.height, vornikel::kResultRowHeight);
}

TEST_F(BrowserView, TypingDarkSubLeavesOneRowThatTheDownKeyLoadsAndEscapeGoesBack) {
  open();
  type("dark sub");
  Description tree = describe();
  // Preset 0 is still loaded but no longer listed, so the Down key has no current row to start
  // from and takes the one row left.
  EXPECT_EQ(row_presets(tree), (std::vector<uint8_t>{7}));
  EXPECT_NE(tree.find_text("1 of 51"), nullptr);
  EXPECT_EQ(buttons_sending(tree, browser(message::ClearFilters{})).size(), 1u);
  press(toolkit::NamedKey::ArrowDown);
  EXPECT_EQ(preset(), 7);
  // Enter goes to the focused field: nothing is kept and the browser stays open.
  editor.fixture().host.clear();
  press(toolkit::NamedKey::Enter);
  EXPECT_TRUE(runtime().state().preset_browser().open);
  EXPECT_TRUE(editor.fixture().host.calls().empty());
  // Escape loads preset 0, the one the browser was opened on, closes the panel and gives up the
  // text focus, so that typing no longer goes to a hidden field.
  press(toolkit::NamedKey::Escape);
  EXPECT_EQ(preset(), 0);
  EXPECT_FALSE(runtime().state().preset_browser().open);
  EXPECT_FALSE(runtime().runtime().text_input_focused());
  EXPECT_EQ(describe().find_kind("ZoneBar").size(), 1u);
}

TEST_F(BrowserView, NoMatchSaysSoAndTheArrowsStepThroughEveryPreset) {
  open();
  type("zzz");
  const Description tree = describe();
  EXPECT_NE(tree.find_text("No presets match. Clear the filters to see them all."), nullptr);
  EXPECT_NE(tree.find_text("0 of 51"), nullptr);
  // The message stands in place of the list, so there is no scrollable at all rather than an empty
  // one.
  EXPECT_TRUE(tree.find_kind("Scrollable").empty());
  // With nothing listed, a step falls back to the unfiltered order, where 16 follows 0. Without
  // that fallback the arrows would be dead.
  press(toolkit::NamedKey::ArrowDown);
  EXPECT_EQ(preset(), 16);
}

TEST_F(BrowserView, AStepScrollsTheNewCurrentRowIntoView) {
  open();
  // Measured once, as scrolling moves the rows and not the viewport itself.
  const toolkit::Rect viewport = editor.only(describe(), "Scrollable").facts.bounds;
  // Makes sure the last row starts out below the visible part; otherwise the checks after the step
  // would pass without any scrolling.
  ASSERT_GT(row_of(describe(), 50)->facts.bounds.bottom(), viewport.bottom());
  // Up from the first row wraps to the last, far below the fold.
  press(toolkit::NamedKey::ArrowUp);
  ASSERT_EQ(preset(), 50);
  const toolkit::Rect last = row_of(describe(), 50)->facts.bounds;
  EXPECT_GE(last.y, viewport.y);
  // The small allowance takes up float rounding in the scroll offset.
  EXPECT_LE(last.bottom(), viewport.bottom() + 0.01f);
  // Down from the last row wraps to the first, and the list has to scroll all the way back for row
  // 0 to meet the viewport's top edge.
  press(toolkit::NamedKey::ArrowDown);
  ASSERT_EQ(preset(), 0);
  EXPECT_EQ(row_of(describe(), 0)->facts.bounds.y, viewport.y);
  // A click on a row deep down, once scrolled to it, picks it.
  press(toolkit::NamedKey::ArrowUp);
  // Preset 49 stands just above 50 in the list, so scrolling to the last row has brought it into
  // view as well.
  runtime().click_at(row_of(describe(), 49)->facts.bounds.center());
  EXPECT_EQ(preset(), 49);
}

TEST_F(BrowserView, ASelectedTypeChipEmptiedByTheSearchStaysClickable) {
  open();
  const Description before = describe();
  runtime().click_at(buttons_sending(before, browser(message::SetTypeFilter{1}))[0]->facts.bounds.center());
  // The chip was clicked last, so the field is clicked again to make sure the typed text lands in
  // it.
  runtime().click_at(editor.only(describe(), "TextInput").facts.bounds.center());
  type("sir");
  const Description tree = describe();
  EXPECT_TRUE(row_presets(tree).empty());
  // A chip that would list nothing normally sends nothing. The chosen one is the exception, so the
  // user can still click it after a search has emptied it.
  EXPECT_EQ(buttons_sending(tree, browser(message::SetTypeFilter{1})).size(), 1u);
  // Init holds nothing either, and is not the chosen one.
  EXPECT_TRUE(buttons_sending(tree, browser(message::SetTypeFilter{0})).empty());
  // Keys stays clickable although Bass is chosen: whether a chip has matches depends on the
  // search, not on the type picked now.
  EXPECT_EQ(buttons_sending(tree, browser(message::SetTypeFilter{3})).size(), 1u);
}

TEST_F(BrowserView, TheSelectorStepsWithItsArrowsAndShowsTheCategoryWithTheDropDownIcon) {
  const Description tree = describe();
  // Step carries the direction: false is the previous preset, true the next.
  const std::vector<const Description*> previous = buttons_sending(tree, browser(message::Step{false}));
  const std::vector<const Description*> next = buttons_sending(tree, browser(message::Step{true}));
  ASSERT_EQ(previous.size(), 1u);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(previous[0]->facts.bounds.width, 28.0f);
  EXPECT_EQ(texts_of(*previous[0]), (std::vector<std::string>{"\u2039"}));
  EXPECT_EQ(texts_of(*next[0]), (std::vector<std::string>{"\u203A"}));
  const std::vector<const Description*> name = buttons_sending(tree, browser(message::ToggleOpen{0}));
  ASSERT_EQ(name.size(), 1u);
  // Name, category and the icon's glyph, in that order; the status test below relies on the
  // category's place.
  EXPECT_EQ(texts_of(*name[0]), (std::vector<std::string>{"Init", "Init", "\uE800"}));
  // The arrows load directly: 16 follows 0 in the list, and the browser stays closed.
  runtime().click_at(next[0]->facts.bounds.center());
  EXPECT_EQ(preset(), 16);
  EXPECT_FALSE(runtime().state().preset_browser().open);
}

TEST_F(BrowserView, AModifiedSoundShowsAStarAndOpensWithNothingToGoBackTo) {
  test_support::set_values(params().preset, params().preset.normalize(7.0f), params().preset.normalize(7.0f));
  test_support::set_values(params().model, 1.0f, 1.0f);
  // The parameters were changed behind the editor's back, as a host would do it, so a tick has to
  // pick the change up before the tree is read.
  runtime().change_tick();
  const Description tree = describe();
  // A modified sound is not any stored preset, so the button sends 255 instead of 7, and the
  // browser then remembers that there is nothing to reload.
  const std::vector<const Description*> name = buttons_sending(tree, browser(message::ToggleOpen{255}));
  ASSERT_EQ(name.size(), 1u);
  EXPECT_EQ(texts_of(*name[0]), (std::vector<std::string>{"Sub Bass", "*", "Bass", "\uE800"}));
  EXPECT_EQ(name[0]->find_text("*")->facts.colors, (std::vector<toolkit::Color>{ambrisk::ACCENT}));
  runtime().click_at(name[0]->facts.bounds.center());
  EXPECT_TRUE(runtime().state().preset_browser().open);
  EXPECT_EQ(runtime().state().preset_browser().remembered_preset, 255);
}

TEST_F(BrowserView, AStatusTakesTheCategorysPlaceInTheAccentWhenItIsAnError) {
  // Makes the fixture's clipboard fail the paste, which is how the error status comes about.
  editor.fixture().clipboard->paste_error = drevolt::TextError{"the clipboard is empty"};
  runtime().click_at(buttons_sending(describe(), vornikel::PastePreset{})[0]->facts.bounds.center());
  Description tree = describe();
  const Description* name = buttons_sending(tree, browser(message::ToggleOpen{0}))[0];
  // The status replaces the second "Init", the category, while the name and the icon keep their
  // places.
  EXPECT_EQ(texts_of(*name), (std::vector<std::string>{"Init", "Paste failed", "\uE800"}));
  EXPECT_EQ(name->find_text("Paste failed")->facts.colors, (std::vector<toolkit::Color>{ambrisk::ACCENT}));
  runtime().click_at(buttons_sending(tree, vornikel::CopyPreset{})[0]->facts.bounds.center());
  tree = describe();
  // `name` pointed into the previous tree, which the assignment has just replaced, so it must be
  // looked up again. "Copied" is no error and takes the plain text colour.
  name = buttons_sending(tree, browser(message::ToggleOpen{0}))[0];
  EXPECT_EQ(name->find_text("Copied")->facts.colors, (std::vector<toolkit::Color>{ambrisk::TEXT}));
}

// The order comes from the bits, Bright, Dark, Sustained, Wide, so Dark precedes Sustained and
// Sustained precedes Wide whichever preset carries them.
TEST(PresetTagLine, TheTagsInBitOrderJoinedByDots) {
  EXPECT_EQ(vornikel::preset_tag_line(0), "Dark \u00B7 Sustained");
  EXPECT_EQ(vornikel::preset_tag_line(11), "Sustained \u00B7 Wide");
  EXPECT_EQ(vornikel::preset_category_label(16), "Init");
  EXPECT_EQ(vornikel::preset_category_label(7), "Bass");
  EXPECT_EQ(vornikel::preset_category_label(50), "Keys");
}

}  // namespace
