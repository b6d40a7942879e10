#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "drevolt/sound/enum_texts.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/sound/sound.h"
#include "drevolt/sound_text/text_result.h"

namespace drevolt {

// Reading the plain-text sound format. Every failure is one error text and no partial result;
// when several things are wrong, the first in reading order is reported. Pure; any thread.

// Key text to value text, both trimmed of white space; a later line with the same key wins.
using SoundKeyMap = std::map<std::string, std::string, std::less<>>;

// The key map of a whole text whose first line (the header) is skipped unread. Blank lines and
// "#" comments are skipped; lines are numbered from 1 for the header. Fails with
// "line {n}: expected `key = value`" at the first non-empty line without "=".
TextResult<SoundKeyMap> parse_sound_text(std::string_view text);

// Typed reads of one key. Failures: "missing key: {key}"; "{key}: {reason}" for numbers (the
// reasons of parse_float and parse_int); "{key}: expected true/false, got {value}";
// "unknown {key}: {value}" for an enumeration value that is no variant's name.
TextResult<std::string> required_value(const SoundKeyMap& keys, std::string_view key);
TextResult<float> read_float_value(const SoundKeyMap& keys, std::string_view key);
TextResult<int32_t> read_int_value(const SoundKeyMap& keys, std::string_view key);
TextResult<bool> read_bool_value(const SoundKeyMap& keys, std::string_view key);

template <TextEnum Enum>
TextResult<Enum> read_enum_value(const SoundKeyMap& keys, std::string_view key) {
  TextResult<std::string> text = required_value(keys, key);
  if (!text.ok()) return TextError{text.error()};
  if (const auto value = enum_from_name<Enum>(text.value())) return *value;
  return TextError{"unknown " + std::string(key) + ": " + text.value()};
}

// The effect settings: the 14 required effect keys, and the optional ones where present (the
// others keep Init's values). "chorus_voices" is clamped to 1..4.
TextResult<FxSettings> read_fx_section(const SoundKeyMap& keys);

// The sound a whole text holds. Fails with "the clipboard is empty" for an empty text and with
// "the clipboard doesn't hold a Vornikel sound" unless the first line, trimmed of white space,
// is the header exactly. Values are not range-checked here; applying a sound clamps them.
TextResult<Sound> sound_from_text(std::string_view text);

}  // namespace drevolt
