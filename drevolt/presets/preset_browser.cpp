#include "drevolt/presets/preset_browser.h"

#include <algorithm>
#include <utility>

#include "drevolt/presets/factory_preset.h"
#include "drevolt/text/white_space.h"

namespace drevolt {
namespace {

using Presets = std::vector<uint8_t>;

// The entry after (down) or before `current` in `list`, wrapping at the ends; the first entry when
// `current` is not listed.
uint8_t step_from(const Presets& list, uint8_t current, bool down) {
  const auto found = std::find(list.begin(), list.end(), current);
  if (found == list.end()) return list.front();
  const std::size_t position = static_cast<std::size_t>(found - list.begin());
  const std::size_t size = list.size();
  return list[down ? (position + 1) % size : (position + size - 1) % size];
}

bool contains(const Presets& list, uint8_t preset) {
  return std::find(list.begin(), list.end(), preset) != list.end();
}

PresetBrowserOutcome apply(PresetBrowser& browser, const browser_message::ToggleOpen& message, uint8_t) {
  if (browser.open) {
    browser.open = false;
    return {};
  }
  browser.open = true;
  browser.remembered_preset = message.remembered_preset;
  return {.focus_search = true};
}

// Goes back unless there is nothing to go back to (opened on a modified sound) or it is current.
PresetBrowserOutcome apply(PresetBrowser& browser, const browser_message::Cancel&, uint8_t current) {
  const uint8_t remembered = std::exchange(browser.remembered_preset, no_preset);
  browser.open = false;
  return {.load = remembered != current ? remembered : no_preset};
}

PresetBrowserOutcome apply(PresetBrowser& browser, const browser_message::SearchChanged& message, uint8_t) {
  browser.search_text = message.text;
  return {};
}

// Keeping a preset the filters hide would leave a list without the current row: the first visible
// preset is kept instead.
PresetBrowserOutcome apply(PresetBrowser& browser, const browser_message::Keep&, uint8_t current) {
  if (!browser.open) return {};
  const Presets visible = browser.visible_presets();
  browser.open = false;
  if (visible.empty() || contains(visible, current)) return {};
  return {.load = visible.front()};
}

PresetBrowserOutcome apply(PresetBrowser&, const browser_message::Pick& message, uint8_t) {
  return {.load = message.preset < FactoryPreset::count ? message.preset : no_preset};
}

// Steps through what the user sees; when the filters hide everything, through the whole list.
PresetBrowserOutcome apply(PresetBrowser& browser, const browser_message::Step& message, uint8_t current) {
  const Presets visible = browser.visible_presets();
  const Presets& list = visible.empty() ? browser.presets : visible;
  if (list.empty()) return {};
  return {.load = step_from(list, current, message.down)};
}

PresetBrowserOutcome apply(PresetBrowser& browser, const browser_message::SetTypeFilter& message, uint8_t) {
  browser.type_filter = message.category;
  return {};
}

// Bits past the seven tags stay clear.
PresetBrowserOutcome apply(PresetBrowser& browser, const browser_message::ToggleCharacter& message, uint8_t) {
  if (message.bit < all_character_tags.size()) browser.character_bits ^= tag_bit(all_character_tags[message.bit]);
  return {};
}

PresetBrowserOutcome apply(PresetBrowser& browser, const browser_message::ClearFilters&, uint8_t) {
  browser.search_text.clear();
  browser.character_bits = 0;
  browser.type_filter = PresetFilter::any_category;
  return {};
}

}  // namespace

PresetBrowserOutcome PresetBrowser::update(const PresetBrowserMessage& message, uint8_t current) {
  return std::visit([&](const auto& variant) { return apply(*this, variant, current); }, message);
}

PresetFilter PresetBrowser::filter() const { return PresetFilter{search_text, character_bits, type_filter}; }

std::vector<uint8_t> PresetBrowser::visible_presets() const { return filter_presets_by_category(presets, filter()); }

bool browser_filters_empty(const PresetBrowser& browser) {
  return trim_white_space(browser.search_text).empty() && browser.type_filter == PresetFilter::any_category &&
         browser.character_bits == 0;
}

}  // namespace drevolt
