/*
 * Turns the plain text of a sound back into a Sound in two passes: the lines become a map from key
 * text to value text, then the fields are looked up by key and converted. Since lookup is by key,
 * the order of the lines doesn't matter, and a key that no read asks for is ignored. The
 * conversions hand their error text upwards through TextResult, so the first failure ends the
 * reading and becomes the caller's message.
 */
#include "drevolt/sound_text/sound_text_reader.h"

#include <algorithm>
#include <type_traits>

#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound/organ_enums.h"
#include "drevolt/sound_text/fx_keys.h"
#include "drevolt/sound_text/number_text.h"
#include "drevolt/sound_text/sound_text_writer.h"
#include "drevolt/text/white_space.h"

namespace drevolt {
namespace {

constexpr int32_t min_chorus_voices = 1, max_chorus_voices = 4;

// Moves a read value into its field; on failure keeps the error text and reports false.
template <typename T, typename Field>
bool take(TextResult<T> result, Field& field, std::string& error) {
  // On failure the field keeps the value it had.
  if (!result.ok()) {
    error = result.error();
    return false;
  }
  field = static_cast<Field>(result.value());
  return true;
}

// The clamp has to come before the narrowing: 300 becomes 4 here, while a bare cast to uint8_t
// would make it 44. Likewise -1 becomes 1.
TextResult<uint8_t> read_chorus_voices(const SoundKeyMap& keys, std::string_view key) {
  const TextResult<int32_t> voices = read_int_value(keys, key);
  if (!voices.ok()) return TextError{voices.error()};
  return static_cast<uint8_t>(std::clamp(voices.value(), min_chorus_voices, max_chorus_voices));
}

// The key's variant holds a pointer to a member of FxSettings, and that member's type picks the
// parser at compile time. The decay strips the reference and const, without which none of the
// comparisons would match. A member type not named here is read as an enumeration.
bool read_fx_key(const SoundKeyMap& keys, const FxKey& key, FxSettings& fx, std::string& error) {
  return std::visit(
      [&](auto field) {
        auto& value = fx.*field;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, float>) {
          return take(read_float_value(keys, key.key), value, error);
        } else if constexpr (std::is_same_v<Value, bool>) {
          return take(read_bool_value(keys, key.key), value, error);
        } else if constexpr (std::is_same_v<Value, uint8_t>) {  // "chorus_voices", the one integer
          return take(read_chorus_voices(keys, key.key), value, error);
        } else {
          return take(read_enum_value<Value>(keys, key.key), value, error);
        }
      },
      key.field);
}

std::string numbered_key(std::string_view stem, std::size_t number) { return std::string(stem) + std::to_string(number); }

// The organ part in reading order (the writer's, but "model" after the boosters), then the
// effects, then the gain.
TextResult<Sound> read_sound(const SoundKeyMap& keys) {
  Sound sound;
  std::string error;
  const auto fail = [&] { return TextError{error}; };
  for (std::size_t i = 0; i < sound.sliders.size(); ++i) {
    if (!take(read_float_value(keys, numbered_key("slider", i + 1)), sound.sliders[i], error)) return fail();
  }
  for (std::size_t i = 0; i < sound.tabs.size(); ++i) {
    if (!take(read_bool_value(keys, numbered_key("tab", i + 1)), sound.tabs[i], error)) return fail();
  }
  for (std::size_t i = 0; i < sound.mtbs.size(); ++i) {
    if (!take(read_bool_value(keys, numbered_key("mtb", i + 1)), sound.mtbs[i], error)) return fail();
  }
  // The && chain stops at the first failed read, so `error` still holds that read's text when
  // fail() copies it.
  const bool rest_read = take(read_enum_value<OrganModel>(keys, "model"), sound.model, error) &&
                          take(read_bool_value(keys, "vibrato_fast"), sound.vibrato_fast, error) &&
                          take(read_bool_value(keys, "vibrato_heavy"), sound.vibrato_heavy, error) &&
                          take(read_enum_value<BassLevel>(keys, "bass_level"), sound.bass_level, error) &&
                          take(read_bool_value(keys, "vibrato"), sound.vibrato_on, error) &&
                          take(read_float_value(keys, "click"), sound.click, error) &&
                          take(read_fx_section(keys), sound.fx, error) &&
                          take(read_float_value(keys, "gain_db"), sound.gain_db, error);
  if (!rest_read) return fail();
  return sound;
}

std::string_view first_line(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  // A shorter line means a "\n" was found, so the "\r" before it belongs to the line ending.
  // Without a "\n" the "\r" is left in place.
  if (line.size() < text.size() && line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

TextResult<SoundKeyMap> parse_sound_text(std::string_view text) {
  SoundKeyMap keys;
  std::size_t line_number = 1;
  std::size_t line_begin = text.find('\n');
  while (line_begin != std::string_view::npos) {
    ++line_begin;
    ++line_number;
    const std::size_t line_end = text.find('\n', line_begin);
    // The last line may lack its "\n"; npos as the length then takes the rest of the text.
    std::string_view line = text.substr(line_begin, line_end == std::string_view::npos ? line_end : line_end - line_begin);
    // Stepping on before the blank-line `continue` below is what lets the loop advance; npos here
    // ends it after this line.
    line_begin = line_end;
    // The comment is cut before the trim, so a line holding only a comment ends up empty. A "#"
    // inside a value starts a comment too.
    line = trim_white_space(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return TextError{"line " + std::to_string(line_number) + ": expected `key = value`"};
    }
    // Only the first "=" divides the line: "a = b = c" gives key "a" and value "b = c". An empty
    // value is stored and counts as present.
    keys.insert_or_assign(std::string(trim_white_space(line.substr(0, equals))),
                          std::string(trim_white_space(line.substr(equals + 1))));
  }
  return keys;
}

// A key with nothing after its "=" is found and yields an empty string; only an absent key is an
// error.
TextResult<std::string> required_value(const SoundKeyMap& keys, std::string_view key) {
  const auto found = keys.find(key);
  if (found == keys.end()) return TextError{"missing key: " + std::string(key)};
  return found->second;
}

// The missing-key text already names the key and passes through as it is, while a parse reason
// gets the key put in front: "click = abc" gives "click: invalid float literal".
TextResult<float> read_float_value(const SoundKeyMap& keys, std::string_view key) {
  const TextResult<std::string> text = required_value(keys, key);
  if (!text.ok()) return TextError{text.error()};
  TextResult<float> value = parse_float(text.value());
  if (!value.ok()) return TextError{std::string(key) + ": " + value.error()};
  return value;
}

// Accepts the whole 32-bit range; narrowing to a field's range is left to the caller, as
// read_chorus_voices does.
TextResult<int32_t> read_int_value(const SoundKeyMap& keys, std::string_view key) {
  const TextResult<std::string> text = required_value(keys, key);
  if (!text.ok()) return TextError{text.error()};
  TextResult<int32_t> value = parse_int(text.value());
  if (!value.ok()) return TextError{std::string(key) + ": " + value.error()};
  return value;
}

// The match is exact and case-sensitive, so "vibrato = 1" fails with "vibrato: expected
// true/false, got 1".
TextResult<bool> read_bool_value(const SoundKeyMap& keys, std::string_view key) {
  const TextResult<std::string> text = required_value(keys, key);
  if (!text.ok()) return TextError{text.error()};
  if (text.value() == "true") return true;
  if (text.value() == "false") return false;
  return TextError{std::string(key) + ": expected true/false, got " + text.value()};
}

TextResult<FxSettings> read_fx_section(const SoundKeyMap& keys) {
  // Starting from Init gives the optional keys that are skipped below a defined value.
  FxSettings fx = init_effect_settings();
  std::string error;
  for (const FxKey& key : fx_keys) {
    // An absent required key is not skipped, so its read reports it as missing. An optional key
    // that is present must still parse.
    if (!key.required && !keys.contains(key.key)) continue;
    if (!read_fx_key(keys, key, fx, error)) return TextError{error};
  }
  return fx;
}

TextResult<Sound> sound_from_text(std::string_view text) {
  // Tested before the header, which an empty text would fail as well with the less exact message.
  if (text.empty()) return TextError{"the clipboard is empty"};
  if (trim_white_space(first_line(text)) != sound_text_header) {
    return TextError{"the clipboard doesn't hold a Vornikel sound"};
  }
  const TextResult<SoundKeyMap> keys = parse_sound_text(text);
  if (!keys.ok()) return TextError{keys.error()};
  return read_sound(keys.value());
}

}  // namespace drevolt
