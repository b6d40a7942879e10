/*
 * Derives a preset's character tags from its sound settings and turns tag masks into names.
 * Brightness is judged by a rule for each organ model, then the tags common to both models are
 * added. The names are looked up by the tag's value, so their order must follow the enumeration.
 */
#include "drevolt/presets/character_tags.h"

#include <cstddef>

#include "drevolt/presets/factory_preset.h"

namespace drevolt {
namespace {

constexpr std::array<std::string_view, all_character_tags.size()> tag_names{
    "Bright", "Dark", "Short", "Sustained", "Evolving", "Wide", "Inharmonic"};

// Compact: a reedy or high voice, or the boosters, sound bright; everything else dark.
CharacterMask compact_brightness(const Sound& sound) {
  // Positions within the tab and booster arrays; a booster other than number 4 has no say in
  // brightness.
  constexpr std::size_t oboe = 2, trumpet = 3, piccolo = 5, mtb_on = 4;
  const bool bright = sound.tabs[oboe] || sound.tabs[trumpet] || sound.tabs[piccolo] || sound.mtbs[mtb_on];
  return tag_bit(bright ? CharacterTag::Bright : CharacterTag::Dark);
}

// Continental: much 4' and IV is bright; none of them over some 16' or 8' is dark.
CharacterMask continental_brightness(const Sound& sound) {
  const float high = sound.sliders[2] + sound.sliders[3];
  const float low = sound.sliders[0] + sound.sliders[1];
  // A sum from 10 up is bright. A sum above 0 but below 10, such as 9, gives neither tag, and so
  // do four sliders at 0.
  if (high >= 10) return tag_bit(CharacterTag::Bright);
  if (high == 0 && low > 0) return tag_bit(CharacterTag::Dark);
  return 0;
}

}  // namespace

std::string_view name(CharacterTag tag) { return tag_names[static_cast<std::size_t>(tag)]; }

CharacterMask character_mask(const Sound& sound) {
  CharacterMask mask = sound.model == OrganModel::Compact ? compact_brightness(sound) : continental_brightness(sound);
  // The limit is inclusive: a reverb mix of exactly 0.3 already counts.
  if (sound.fx.reverb_mix >= 0.3f || sound.vibrato_on) mask |= tag_bit(CharacterTag::Wide);
  mask |= tag_bit(CharacterTag::Sustained);
  return mask;
}

CharacterMask preset_character_flags(std::span<const uint8_t> presets, CharacterMask start) {
  for (uint8_t preset : presets) start |= character_mask(FactoryPreset::sound(preset));
  return start;
}

std::vector<std::string_view> preset_tag_names(std::span<const CharacterTag> tags, CharacterMask mask) {
  std::vector<std::string_view> names;
  for (CharacterTag tag : tags) {
    if ((mask & tag_bit(tag)) != 0) names.push_back(name(tag));
  }
  return names;
}

}  // namespace drevolt
