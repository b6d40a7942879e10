/*
 * Narrows and groups lists of factory presets. A preset passes on its tags and on query words
 * found in a text built from its name, category and tags. The category choice is tested apart from
 * these, in the list loop, which filter_presets reuses with that choice neutralised.
 */
#include "drevolt/presets/preset_filter.h"

#include "drevolt/presets/factory_preset.h"
#include "drevolt/text/lower_case.h"
#include "drevolt/text/white_space.h"

namespace drevolt {
namespace {

// "Sir Halbrin Keys Sustained Wide": the name, the category and the tags in bit order.
std::string search_text(uint8_t preset, CharacterMask mask) {
  std::string text{FactoryPreset::name(preset)};
  text += ' ';
  text += name(preset_category(preset));
  for (CharacterTag tag : all_character_tags) {
    if ((mask & tag_bit(tag)) == 0) continue;
    text += ' ';
    text += name(tag);
  }
  return text;
}

}  // namespace

bool preset_matches_filter(const PresetFilter& filter, uint8_t preset) {
  const CharacterMask mask = character_mask(FactoryPreset::sound(preset));
  // The bits left are required tags the preset lacks: required 0b101 against mask 0b001 leaves
  // 0b100, a rejection. No required tags always pass.
  if ((filter.required_tags & ~mask) != 0) return false;
  const std::string text = to_lower_case(search_text(preset, mask));
  const std::string query = to_lower_case(filter.query);
  for (std::string_view word : split_white_space(query)) {
    // Plain substring search, so "key" finds "keys", and the order of the query's words does not
    // matter.
    if (text.find(word) == std::string::npos) return false;
  }
  return true;
}

std::vector<uint8_t> filter_presets_by_category(std::span<const uint8_t> presets, const PresetFilter& filter) {
  std::vector<uint8_t> accepted;
  for (uint8_t preset : presets) {
    const bool in_category = filter.category == PresetFilter::any_category ||
                             static_cast<uint8_t>(preset_category(preset)) == filter.category;
    if (in_category && preset_matches_filter(filter, preset)) accepted.push_back(preset);
  }
  return accepted;
}

std::vector<uint8_t> filter_presets(std::span<const uint8_t> presets, const PresetFilter& filter) {
  PresetFilter in_any_category = filter;
  in_any_category.category = PresetFilter::any_category;
  return filter_presets_by_category(presets, in_any_category);
}

std::vector<uint8_t> presets_in_category(std::span<const PresetCategory> categories, std::span<const uint8_t> presets) {
  std::vector<uint8_t> grouped;
  // With categories outermost, Init's presets 0 and 16 come before Bass's 7; a category given
  // twice would list its presets twice.
  for (PresetCategory category : categories) {
    for (uint8_t preset : presets) {
      if (preset_category(preset) == category) grouped.push_back(preset);
    }
  }
  return grouped;
}

}  // namespace drevolt
