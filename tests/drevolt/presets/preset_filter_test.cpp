/*
 * Checks the filters that narrow a preset list by search words, character tags and category, and
 * the rules that derive a preset's category and tags. A tag mask is computed from the sound
 * itself, so changing a preset's sliders, tabs or effects can change which searches find it.
 * Results keep the order of the input list. The expected lists are therefore in index order where
 * the input is, and grouped by category only for the browser's initial list.
 */
#include "drevolt/presets/preset_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "tests/drevolt/presets/preset_lists.h"

namespace drevolt {
namespace {

using preset_lists::concat;
using preset_lists::Presets;
using preset_lists::range;

// Index order, 0 to 50, which differs from the order the browser shows.
Presets all_presets() {
  Presets presets(FactoryPreset::count);
  std::iota(presets.begin(), presets.end(), 0);
  return presets;
}

// Leaves the category open, so that only words and tags decide the result.
Presets search(std::string query, CharacterMask required = 0) {
  return filter_presets(all_presets(), PresetFilter{std::move(query), required, PresetFilter::any_category});
}

// Each word of the query must be found, but the words may match in different places: "sir halbrin
// keys sustained wide" takes its words from the name, the category and the tags of preset 11.
// Parts of words count as well, so "ark" finds the presets tagged Dark.
TEST(PresetFilter, QueryWordsMatchNameCategoryAndTagsIgnoringCase) {
  struct Case {
    std::string query;
    Presets expected;
  };
  const Case cases[] = {
      {"INIT", {0, 16}},
      {"sir", {11}},
      {"dark sub", {7}},
      {"ark", {0, 3, 5, 7, 18, 21, 26, 30, 47, 50}},
      {"keys wide", concat({{1, 3, 5, 8, 10, 11, 13, 15, 17, 19, 21}, range(25, 30), {33, 34, 35, 42, 43, 46, 47, 50}})},
      {"  \t\u3000 ", all_presets()},
      {"", all_presets()},
      {"\u212AEYS \u00A0WIDE", search("keys wide")},  // Kelvin sign, no-break space
      {"church\u20032", {27}},                        // em space between the words
      {"sustained", all_presets()},
      {"short", {}},
      {"sir halbrin keys sustained wide", {11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(search(c.query), c.expected);
  }
  EXPECT_EQ(search("keys wide").size(), 25u);
}

TEST(PresetFilter, RequiredTagsMustAllBeCarried) {
  const CharacterMask bright_and_wide = tag_bit(CharacterTag::Bright) | tag_bit(CharacterTag::Wide);
  // The bits follow the tag order, so Bright is 1 and Wide is 32.
  EXPECT_EQ(bright_and_wide, 33);
  EXPECT_EQ(search("", bright_and_wide), (Presets{1, 13, 15, 17, 19, 25, 27, 28, 29, 33, 34, 35, 42, 43}));
  // No factory preset carries these tags, so requiring one of them must empty the list.
  for (CharacterTag never : {CharacterTag::Short, CharacterTag::Evolving, CharacterTag::Inharmonic}) {
    EXPECT_EQ(search("", tag_bit(never)), Presets{});
  }
  EXPECT_EQ(search("  ", tag_bit(CharacterTag::Dark)), search("ark"));
}

TEST(PresetFilter, CategoryChoice) {
  const Presets all = all_presets();
  const auto in = [&](uint8_t category) {
    return filter_presets_by_category(all, PresetFilter{"", 0, category});
  };
  EXPECT_EQ(in(static_cast<uint8_t>(PresetCategory::Bass)), Presets{7});
  EXPECT_EQ(in(static_cast<uint8_t>(PresetCategory::Lead)), Presets{});
  EXPECT_EQ(in(static_cast<uint8_t>(PresetCategory::Init)), (Presets{0, 16}));
  EXPECT_EQ(in(PresetFilter::any_category), all);
  EXPECT_EQ(filter_presets_by_category(Presets{}, PresetFilter{}), Presets{});
  // The category choice narrows together with the words and tags.
  EXPECT_EQ(filter_presets_by_category(all, PresetFilter{"compact", 0, static_cast<uint8_t>(PresetCategory::Keys)}),
            (Presets{18, 23}));
  // filter_presets ignores it.
  EXPECT_EQ(filter_presets(all, PresetFilter{"compact", 0, static_cast<uint8_t>(PresetCategory::Bass)}),
            (Presets{16, 18, 23}));
}

TEST(PresetFilter, InitialListIsGroupedByCategoryInListOrder) {
  // Categories form the outer order and the list order applies inside each, so 7 moves ahead of 1
  // and 16 joins 0.
  const Presets initial = presets_in_category(preset_category_order, preset_list_order);
  EXPECT_EQ(initial, concat({{0, 16, 7}, range(1, 6), range(8, 15), range(37, 42), range(17, 36), range(43, 50)}));
}

TEST(PresetFilter, ListOrderHoldsEveryPresetOnce) {
  Presets sorted(preset_list_order.begin(), preset_list_order.end());
  std::sort(sorted.begin(), sorted.end());
  // Comparing the sorted copy with 0 to 50 catches a missing, repeated or out-of-range index.
  EXPECT_EQ(sorted, all_presets());
}

TEST(PresetCategory, NamesAndPresetCategories) {
  EXPECT_EQ(name(PresetCategory::Init), "Init");
  EXPECT_EQ(name(PresetCategory::Percussion), "Percussion");
  EXPECT_EQ(name(PresetCategory::FX), "FX");
  for (uint8_t p = 0; p < FactoryPreset::count; ++p) {
    const PresetCategory expected = p == 0 || p == 16 ? PresetCategory::Init
                                    : p == 7           ? PresetCategory::Bass
                                                       : PresetCategory::Keys;
    // The cast to int makes a failure print the index as a number; a uint8_t would be streamed as
    // a character.
    EXPECT_EQ(preset_category(p), expected) << int{p};
  }
}

TEST(CharacterTags, MasksOfPresets) {
  const CharacterMask bright = tag_bit(CharacterTag::Bright), dark = tag_bit(CharacterTag::Dark),
                      sustained = tag_bit(CharacterTag::Sustained), wide = tag_bit(CharacterTag::Wide);
  const auto mask_of = [](uint8_t p) { return character_mask(FactoryPreset::sound(p)); };
  EXPECT_EQ(mask_of(0), dark | sustained);
  EXPECT_EQ(mask_of(16), bright | sustained);
  EXPECT_EQ(mask_of(11), sustained | wide);
  for (uint8_t p : {2, 8, 10, 11, 14, 37, 38, 39, 40, 44, 45, 46}) {
    EXPECT_EQ(mask_of(p) & (bright | dark), 0) << int{p};
  }
  const Presets all = all_presets();
  // Flags of a list are the union of its presets' masks: Bright 1, Dark 2, Sustained 8 and Wide 32
  // add up to 43.
  EXPECT_EQ(preset_character_flags(all, 0), 43);
  // Bits passed as the second argument stay set even if no preset in the list carries them, so a
  // selected tag remains in the result.
  EXPECT_EQ(preset_character_flags(Presets{0}, tag_bit(CharacterTag::Short)), dark | sustained | tag_bit(CharacterTag::Short));
  EXPECT_EQ(preset_character_flags(Presets{}, 0), 0);
}

TEST(CharacterTags, BrightnessRuleAtItsEdges) {
  Sound continental = FactoryPreset::sound(0);
  continental.sliders = {0, 0, 6, 4, 0, 0};
  EXPECT_TRUE(character_mask(continental) & tag_bit(CharacterTag::Bright));
  // With the third slider at 6, the fourth decides: 4 is enough for Bright and 3.9 is not. Falling
  // short does not make the sound Dark; that is a separate condition.
  continental.sliders = {0, 0, 6, 3.9f, 0, 0};
  EXPECT_FALSE(character_mask(continental) & (tag_bit(CharacterTag::Bright) | tag_bit(CharacterTag::Dark)));
  continental.sliders = {0, 0, 0, 0, 8, 8};  // no 16' or 8' either: neither bright nor dark
  EXPECT_FALSE(character_mask(continental) & (tag_bit(CharacterTag::Bright) | tag_bit(CharacterTag::Dark)));
  // Init's reverb mix of 0.1 does not earn the Wide tag, while 0.3 does.
  continental.fx.reverb_mix = 0.3f;
  EXPECT_TRUE(character_mask(continental) & tag_bit(CharacterTag::Wide));

  Sound compact = FactoryPreset::sound(16);
  // Preset 16 is Bright with its own tabs. With all tabs off it turns Dark, and the last mtbs
  // switch alone is enough to make it Bright again.
  compact.tabs = {};
  EXPECT_TRUE(character_mask(compact) & tag_bit(CharacterTag::Dark));
  compact.mtbs[4] = true;  // "MTB On"
  EXPECT_TRUE(character_mask(compact) & tag_bit(CharacterTag::Bright));
}

TEST(CharacterTags, TagNamesInListOrder) {
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(preset_tag_names(all_character_tags, 43), (Names{"Bright", "Dark", "Sustained", "Wide"}));
  EXPECT_EQ(preset_tag_names(all_character_tags, 0x7F),
            (Names{"Bright", "Dark", "Short", "Sustained", "Evolving", "Wide", "Inharmonic"}));
  const std::array<CharacterTag, 2> reversed{CharacterTag::Wide, CharacterTag::Bright};
  // The names follow the order of the list passed in, not the bit order, and mask bits whose tags
  // are not in that list are ignored.
  EXPECT_EQ(preset_tag_names(reversed, 0xFFFF), (Names{"Wide", "Bright"}));
}

}  // namespace
}  // namespace drevolt
