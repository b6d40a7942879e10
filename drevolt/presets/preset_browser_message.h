#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace drevolt {

// What the preset browser's panel, the header's preset selector and the browser's keys ask of
// the browser state.
namespace browser_message {

// Opens the browser, remembering the preset to go back to (255 when the sound is modified and
// there is none), or closes it when open.
struct ToggleOpen {
  uint8_t remembered_preset;
  friend bool operator==(const ToggleOpen&, const ToggleOpen&) = default;
};
// Closes and goes back to the remembered preset.
struct Cancel {
  friend bool operator==(const Cancel&, const Cancel&) = default;
};
struct SearchChanged {
  std::string text;
  friend bool operator==(const SearchChanged&, const SearchChanged&) = default;
};
// Closes, keeping the current preset if the filters still show it.
struct Keep {
  friend bool operator==(const Keep&, const Keep&) = default;
};
// Loads a result row's preset; the browser stays open.
struct Pick {
  uint8_t preset;
  friend bool operator==(const Pick&, const Pick&) = default;
};
// Loads the next (down) or previous visible preset, wrapping at the ends.
struct Step {
  bool down;
  friend bool operator==(const Step&, const Step&) = default;
};
// A `PresetCategory` value, or PresetFilter::any_category for all types.
struct SetTypeFilter {
  uint8_t category;
  friend bool operator==(const SetTypeFilter&, const SetTypeFilter&) = default;
};
// Flips one `CharacterTag` bit (0..6) among the tags a preset must carry.
struct ToggleCharacter {
  uint8_t bit;
  friend bool operator==(const ToggleCharacter&, const ToggleCharacter&) = default;
};
// Empties the search and clears the type and character filters.
struct ClearFilters {
  friend bool operator==(const ClearFilters&, const ClearFilters&) = default;
};

}  // namespace browser_message

using PresetBrowserMessage =
    std::variant<browser_message::ToggleOpen, browser_message::Cancel, browser_message::SearchChanged,
                 browser_message::Keep, browser_message::Pick, browser_message::Step,
                 browser_message::SetTypeFilter, browser_message::ToggleCharacter, browser_message::ClearFilters>;

}  // namespace drevolt
