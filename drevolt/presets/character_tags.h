#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "drevolt/sound/sound.h"

namespace drevolt {

// A preset's character, one bit each of a 16-bit mask (bits 7 to 15 stay clear).
enum class CharacterTag : uint8_t { Bright = 0, Dark, Short, Sustained, Evolving, Wide, Inharmonic };
using CharacterMask = uint16_t;

inline constexpr std::array<CharacterTag, 7> all_character_tags{
    CharacterTag::Bright, CharacterTag::Dark,  CharacterTag::Short,     CharacterTag::Sustained,
    CharacterTag::Evolving, CharacterTag::Wide, CharacterTag::Inharmonic};

constexpr CharacterMask tag_bit(CharacterTag tag) {
  return static_cast<CharacterMask>(1u << static_cast<unsigned>(tag));
}

// "Bright" ... "Inharmonic": shown by the browser and searched in its query.
std::string_view name(CharacterTag tag);

// The tags a sound's settings give it. Short, Evolving and Inharmonic are never derived.
CharacterMask character_mask(const Sound& sound);

// `start` with the character masks of the listed factory presets or-ed in.
CharacterMask preset_character_flags(std::span<const uint8_t> presets, CharacterMask start);

// The names of the listed tags whose bit `mask` holds, in list order.
std::vector<std::string_view> preset_tag_names(std::span<const CharacterTag> tags, CharacterMask mask);

}  // namespace drevolt
