#pragma once
// Preset lists and browsers as the preset tests build their expectations.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "drevolt/presets/preset_browser.h"

namespace drevolt::preset_lists {

using Presets = std::vector<uint8_t>;

inline constexpr uint8_t any = PresetFilter::any_category;
inline constexpr uint8_t init = static_cast<uint8_t>(PresetCategory::Init);
inline constexpr uint8_t bass = static_cast<uint8_t>(PresetCategory::Bass);

// The presets first to last, both included.
inline Presets range(uint8_t first, uint8_t last) {
  Presets presets;
  for (unsigned p = first; p <= last; ++p) presets.push_back(static_cast<uint8_t>(p));
  return presets;
}

inline Presets concat(std::initializer_list<Presets> parts) {
  Presets joined;
  for (const Presets& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// A browser after typing `text` and picking the type filter.
inline PresetBrowser searching(std::string text, uint8_t type_filter = any) {
  PresetBrowser browser;
  browser.update(browser_message::SearchChanged{std::move(text)}, 0);
  browser.update(browser_message::SetTypeFilter{type_filter}, 0);
  return browser;
}

}  // namespace drevolt::preset_lists
