/*
 * Builds the preset browser page from the browser's state and the current preset number, with a
 * column of type filters at the left and the search field, character filters, results and key
 * hints at the right. Nothing is stored here: each control wraps a browser message into an editor
 * message, and a later build shows the state that results. The results list and the count above it
 * come from one filtered list, so they agree. The current preset is marked in the list but doesn't
 * affect which rows are shown.
 */
#include "src/editor/preset_browser_view.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ambrisk/panels/panel_section.h"
#include "ambrisk/widgets/looks/box_styles.h"
#include "ambrisk/widgets/looks/button_styles.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/looks/ui_scale.h"
#include "drevolt/presets/character_tags.h"
#include "drevolt/presets/factory_preset.h"
#include "drevolt/presets/preset_type_chips.h"
#include "src/editor/editor_sources.h"
#include "src/editor/preset_selector.h"
#include "src/editor/search_field_style.h"
#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/spacer.h"
#include "toolkit/layout/stack.h"
#include "toolkit/widgets/push_button.h"
#include "toolkit/widgets/scrollable.h"
#include "toolkit/widgets/text_input.h"
#include "toolkit/widgets/text_label.h"

namespace vornikel {

namespace {

using Element = toolkit::Element<EditorMessage>;
using Label = toolkit::TextLabel<EditorMessage>;
using Row = toolkit::HStack<EditorMessage>;
using Column = toolkit::VStack<EditorMessage>;
using toolkit::Alignment;
using toolkit::LengthRule;
using toolkit::Padding;
namespace message = drevolt::browser_message;

constexpr float kTypeSectionWidth = 176.0f;
constexpr float kColorDotSize = 6.0f;

// An unlit dot is drawn in the track colour at the same size, so the label beside it doesn't move
// when the filter changes.
Element color_dot(bool lit) {
  return toolkit::BoxFrame<EditorMessage>(toolkit::Spacer<EditorMessage>::fixed({kColorDotSize, kColorDotSize}))
      .style(ambrisk::color_dot_style(lit ? ambrisk::ACCENT : ambrisk::TRACK));
}

Element type_chip(const drevolt::PresetTypeChip& chip) {
  std::vector<Element> parts;
  parts.push_back(color_dot(chip.selected));
  parts.push_back(Label(std::string(chip.label))
                      .font(ambrisk::geist(chip.selected ? toolkit::FontWeight::Medium : toolkit::FontWeight::Normal))
                      .size(12.0f)
                      .color(chip.count > 0 ? ambrisk::TEXT : ambrisk::TEXT_FAINT)
                      .width(LengthRule::fill()));
  parts.push_back(Label(std::to_string(chip.count)).font(ambrisk::geist_mono()).size(11.0f).color(ambrisk::TEXT_DIM));
  // Stays empty for a chip that isn't clickable, so the button is given no message to send.
  std::optional<EditorMessage> press;
  if (chip.clickable) press = wrap_browser_message(message::SetTypeFilter{chip.type_filter});
  return toolkit::PushButton<EditorMessage>(
             Row(std::move(parts)).spacing(ambrisk::ui_px_6()).width(LengthRule::fill()).align(Alignment::Center))
      .width(LengthRule::fill())
      .padding(Padding::symmetric(5.0f, 8.0f))
      .style(ambrisk::filter_toggle_style(chip.selected))
      .on_press_maybe(std::move(press));
}

Element clear_button(const drevolt::PresetBrowser& browser) {
  std::optional<EditorMessage> press;
  // With no filter set there is nothing to clear, and the button gets no message.
  if (!drevolt::browser_filters_empty(browser)) press = wrap_browser_message(message::ClearFilters{});
  return toolkit::PushButton<EditorMessage>(Label("Clear").size(11.0f))
      .padding(Padding::symmetric(1.0f, 7.0f))
      .style(ambrisk::chip_button_style(false))
      .on_press_maybe(std::move(press));
}

Element type_section(const drevolt::PresetBrowser& browser) {
  std::vector<Element> chips;
  // Labels, counts and states all come ready from preset_type_chips, so this view holds no filter
  // rules of its own.
  for (const drevolt::PresetTypeChip& chip : drevolt::preset_type_chips(browser)) chips.push_back(type_chip(chip));
  return ambrisk::caption_row<EditorMessage>(
             "Type", clear_button(browser),
             Column(std::move(chips)).spacing(3.0f).width(LengthRule::fill()).height(LengthRule::fill()))
      .width(LengthRule::fixed(kTypeSectionWidth));
}

Element character_chip(drevolt::CharacterTag tag, bool active) {
  std::vector<Element> parts;
  parts.push_back(color_dot(active));
  parts.push_back(Label(std::string(drevolt::name(tag))).size(11.0f));
  // The message names the tag but not the wanted state, so the browser does the switching and one
  // message serves for both on and off.
  return toolkit::PushButton<EditorMessage>(Row(std::move(parts)).spacing(ambrisk::ui_px_6()).align(Alignment::Center))
      .padding(Padding::symmetric(2.0f, 8.0f))
      .style(ambrisk::chip_button_style(active))
      .on_press(wrap_browser_message(message::ToggleCharacter{static_cast<uint8_t>(tag)}));
}

// The tags the browser's presets carry at all; none when no preset has one.
std::optional<Element> character_section(const drevolt::PresetBrowser& browser) {
  // Taken from the full preset list and not from the filtered one, so narrowing the results
  // doesn't make filter chips vanish.
  const drevolt::CharacterMask present = drevolt::preset_character_flags(browser.presets, 0);
  if (present == 0) return std::nullopt;
  std::vector<Element> parts;
  parts.push_back(Label("Character").size(11.0f).color(ambrisk::TEXT_DIM));
  for (drevolt::CharacterTag tag : drevolt::all_character_tags) {
    // Tags are bits in a mask. If the presets carry only the tags of bits 0 and 2, the mask is 5
    // and a tag with bit 2 (value 4) is shown, while one with bit 1 (value 2) is skipped.
    if ((present & drevolt::tag_bit(tag)) == 0) continue;
    parts.push_back(character_chip(tag, (browser.character_bits & drevolt::tag_bit(tag)) != 0));
  }
  return Row(std::move(parts)).spacing(ambrisk::ui_px_6()).align(Alignment::Center);
}

Element search_field(const drevolt::PresetBrowser& browser) {
  // The text shown is the browser's search_text. Typing goes out through search_input_message, so
  // the handler of that message has to store the text for the next build to show it.
  return toolkit::TextInput<EditorMessage>("Search name, type or character\u2026", browser.search_text)
      .id(toolkit::WidgetId{kPresetSearchId})
      .size(12.0f)
      .padding(Padding::symmetric(8.0f, 10.0f))
      .style(search_field_style)
      .on_input(search_input_message);
}

Element result_marker(bool current) {
  // Other rows get a transparent marker of the same width, which keeps the names of all rows in
  // line.
  return toolkit::BoxFrame<EditorMessage>(toolkit::Spacer<EditorMessage>({LengthRule::shrink(), LengthRule::shrink()}))
      .width(LengthRule::fixed(3.0f))
      .height(LengthRule::fill())
      .style(ambrisk::fill_box_style(current ? ambrisk::ACCENT : toolkit::Color::transparent()));
}

// Each row is laid out on its own, so the name and category columns line up only because their
// widths are fixed; the tag line takes the rest. The preset argument is the preset's number, not
// its place in the list, and is what Pick sends.
Element result_row(uint8_t preset, bool current) {
  std::vector<Element> parts;
  parts.push_back(result_marker(current));
  parts.push_back(Label(std::string(drevolt::FactoryPreset::name(preset)))
                      .font(ambrisk::geist(current ? toolkit::FontWeight::Medium : toolkit::FontWeight::Normal))
                      .size(12.0f)
                      .color(current ? ambrisk::ACCENT : ambrisk::TEXT_MUTED)
                      .width(LengthRule::fixed(220.0f)));
  parts.push_back(Label(std::string(preset_category_label(preset)))
                      .font(ambrisk::geist_mono())
                      .size(10.5f)
                      .color(current ? ambrisk::TEXT_MUTED : ambrisk::TEXT_FAINT)
                      .width(LengthRule::fixed(90.0f)));
  parts.push_back(Label(preset_tag_line(preset))
                      .size(11.0f)
                      .color(current ? ambrisk::TEXT_MUTED : ambrisk::TEXT_DIM)
                      .width(LengthRule::fill()));
  return toolkit::PushButton<EditorMessage>(Row(std::move(parts))
                                                .spacing(ambrisk::ui_px_10())
                                                .width(LengthRule::fill())
                                                .height(LengthRule::fill())
                                                .align(Alignment::Center))
      .width(LengthRule::fill())
      .height(LengthRule::fixed(kResultRowHeight))
      .style(ambrisk::result_row_style(current))
      .on_press(wrap_browser_message(message::Pick{preset}));
}

// The rows scroll in the height the panel leaves them; the current row is brought into view
// whenever it changes, so stepping never leaves it hidden.
Element results(std::span<const uint8_t> visible, uint8_t current) {
  // Covers both a filter without matches and an empty browser. The box fills the same space as the
  // list, so the key hints below stay where they are.
  if (visible.empty()) {
    return toolkit::BoxFrame<EditorMessage>(
               Label("No presets match. Clear the filters to see them all.").size(12.0f).color(ambrisk::TEXT_DIM))
        .padding(Padding::all(ambrisk::ui_px_12()))
        .width(LengthRule::fill())
        .height(LengthRule::fill());
  }
  std::vector<Element> rows;
  for (uint8_t preset : visible) rows.push_back(result_row(preset, preset == current));
  toolkit::Scrollable<EditorMessage> list(Column(std::move(rows)).spacing(0.0f).width(LengthRule::fill()));
  // Finds the row's place among the visible presets, since reveal takes an index and not a preset
  // number: with 4, 9 and 12 visible and 9 current, it gets 1. If the filters hide the current
  // preset, no row is revealed.
  const auto found = std::find(visible.begin(), visible.end(), current);
  if (found != visible.end()) list = std::move(list).reveal(static_cast<std::size_t>(found - visible.begin()));
  return std::move(list).width(LengthRule::fill()).height(LengthRule::fill());
}

Element key_cap(const char* key) {
  return toolkit::BoxFrame<EditorMessage>(Label(key).font(ambrisk::geist_mono()).size(10.5f).color(ambrisk::TEXT_MUTED))
      .padding(Padding::symmetric(1.0f, 5.0f))
      .style(ambrisk::key_cap_style);
}

// The caps are grouped in a row of their own so that they sit closer to each other than to the
// text explaining them.
Element key_hint_chip(std::initializer_list<const char*> keys, const char* meaning) {
  std::vector<Element> caps;
  for (const char* key : keys) caps.push_back(key_cap(key));
  std::vector<Element> parts;
  parts.push_back(Row(std::move(caps)).spacing(ambrisk::ui_px_4()).align(Alignment::Center));
  parts.push_back(Label(meaning).size(11.0f).color(ambrisk::TEXT_DIM));
  return Row(std::move(parts)).spacing(ambrisk::ui_px_6()).align(Alignment::Center);
}

// These texts must agree with preset_browser_key_filter, where the arrows step, Enter keeps and
// Escape cancels.
Element key_hints() {
  std::vector<Element> hints;
  hints.push_back(key_hint_chip({"\u2191", "\u2193"}, "audition"));
  hints.push_back(key_hint_chip({"Enter"}, "keep"));
  hints.push_back(key_hint_chip({"Esc"}, "go back"));
  return Row(std::move(hints)).spacing(ambrisk::ui_px_12()).align(Alignment::Center);
}

Element main_section(const drevolt::PresetBrowser& browser, uint8_t current) {
  // Filtered once for both the count and the rows. The vector must stay alive while results runs,
  // which gets only a span over it.
  const std::vector<uint8_t> visible = browser.visible_presets();
  // Matches out of the whole list, such as "3 of 50".
  Element count = Label(std::to_string(visible.size()) + " of " + std::to_string(browser.presets.size()))
                      .font(ambrisk::geist_mono())
                      .size(11.0f)
                      .color(ambrisk::TEXT_DIM);
  std::vector<Element> column;
  column.push_back(search_field(browser));
  // Left out entirely when no preset has a tag, so the column shows no empty row or doubled gap.
  if (std::optional<Element> characters = character_section(browser)) column.push_back(std::move(*characters));
  column.push_back(results(visible, current));
  column.push_back(key_hints());
  return ambrisk::caption_row<EditorMessage>(
      "Presets", std::move(count),
      Column(std::move(column)).spacing(ambrisk::ui_px_8()).width(LengthRule::fill()).height(LengthRule::fill()));
}

}  // namespace

std::string preset_tag_line(uint8_t preset) {
  // The tags are worked out from the preset's sound on each call; no stored list has to be kept in
  // step with it.
  const drevolt::CharacterMask mask = drevolt::character_mask(drevolt::FactoryPreset::sound(preset));
  std::string line;
  for (std::string_view tag : drevolt::preset_tag_names(drevolt::all_character_tags, mask)) {
    // The separator goes before every tag but the first: tags A and B give "A · B", a single tag
    // stands alone, and no tags give an empty line.
    if (!line.empty()) line += " \u00B7 ";
    line += tag;
  }
  return line;
}

toolkit::Element<EditorMessage> preset_browser_view(const drevolt::PresetBrowser& browser, uint8_t current) {
  std::vector<Element> sections;
  sections.push_back(type_section(browser));
  sections.push_back(main_section(browser, current));
  // The type section has a fixed width, so a wider window benefits the results section.
  return Row(std::move(sections))
      .spacing(ambrisk::ui_px_8())
      .padding(Padding::all(ambrisk::ui_px_8()))
      .width(LengthRule::fill())
      .height(LengthRule::fill());
}

}  // namespace vornikel
