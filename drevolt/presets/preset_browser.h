#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drevolt/presets/character_tags.h"
#include "drevolt/presets/preset_browser_message.h"
#include "drevolt/presets/preset_filter.h"

namespace drevolt {

// No preset: nothing to load, or nothing to go back to.
inline constexpr uint8_t no_preset = 255;

// What the editor does after a browser update.
struct PresetBrowserOutcome {
  uint8_t load = no_preset;   // the factory preset to load, or no_preset
  bool focus_search = false;  // the browser has just opened: its search field takes the keys
  friend bool operator==(const PresetBrowserOutcome&, const PresetBrowserOutcome&) = default;
};

// The preset browser's state: its preset list, its filters, whether it is open and the preset it
// returns to on Cancel. Loading is the editor's: an update only names the preset to load. The
// filters outlive closing the browser, for as long as the editor state lives. Window thread.
struct PresetBrowser {
  // Every factory preset grouped by category: the order of every list the browser shows.
  std::vector<uint8_t> presets = presets_in_category(preset_category_order, preset_list_order);
  std::string search_text;
  CharacterMask character_bits = 0;  // tags a preset must all carry
  uint8_t type_filter = PresetFilter::any_category;
  bool open = false;
  uint8_t remembered_preset = no_preset;

  // Applies one message. `current` is the preset the editor takes as current: the one it has just
  // loaded while the host has not reported it yet, else the one the Preset parameter names.
  PresetBrowserOutcome update(const PresetBrowserMessage& message, uint8_t current);

  PresetFilter filter() const;
  // The presets of `presets`, in that order, that pass the type, character and search filters.
  std::vector<uint8_t> visible_presets() const;
};

// True while nothing narrows the list: a search of white space only, all types, no character.
bool browser_filters_empty(const PresetBrowser& browser);

}  // namespace drevolt
