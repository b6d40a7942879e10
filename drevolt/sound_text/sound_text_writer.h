#pragma once
#include <string>
#include <string_view>

#include "drevolt/sound/enum_texts.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/sound/sound.h"

namespace drevolt {

// Writing the plain-text sound format: a header line, then one "key = value" line per setting,
// every line ended by "\n". Pure; any thread.

inline constexpr std::string_view sound_text_header = "vornikel-preset v1";

// Starts `text` anew with the header line.
void write_header_line(std::string& text);

// Each appends one "key = value" line to `text`.
void write_value_line(std::string& text, std::string_view key, std::string_view value_text);
void write_float_line(std::string& text, std::string_view key, float value);
void write_bool_line(std::string& text, std::string_view key, bool value);

template <TextEnum Enum>
void write_enum_line(std::string& text, std::string_view key, Enum value) {
  write_value_line(text, key, name(value));
}

// The 58 effect lines, in the format's key order.
void write_fx_section(std::string& text, const FxSettings& fx);

// The whole text of a sound: 84 lines.
std::string sound_to_text(const Sound& sound);

// The gain parameter's linear value in decibels as the text carries it:
// 20 log10(max(gain, 0.00001)) in float arithmetic, so silence and below is -100 dB.
float gain_db_from_linear(float gain);

}  // namespace drevolt
