/*
 * Builds the text of a sound by appending lines to one string. The typed writers turn their value
 * into text and pass it to write_value_line, which alone sets the layout of a line. The header has
 * to be written first, because it replaces the string's contents while the other writers append.
 */
#include "drevolt/sound_text/sound_text_writer.h"

#include <cmath>
#include <type_traits>

#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/safe_math.h"
#include "drevolt/sound/organ_enums.h"
#include "drevolt/sound_text/fx_keys.h"
#include "drevolt/sound_text/number_text.h"

namespace drevolt {
namespace {

// Numbers start at 1, so index 0 of the sliders is "slider1", the spelling the reader looks up.
std::string numbered_key(std::string_view stem, std::size_t number) { return std::string(stem) + std::to_string(number); }

// Chooses the line writer from the type of the member the key points to, mirroring the reader's
// choice of parser, so a new member type needs a branch in both.
void write_fx_line(std::string& text, const FxKey& key, const FxSettings& fx) {
  std::visit(
      [&](auto field) {
        const auto& value = fx.*field;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, float>) {
          write_float_line(text, key.key, value);
        } else if constexpr (std::is_same_v<Value, bool>) {
          write_bool_line(text, key.key, value);
        } else if constexpr (std::is_same_v<Value, uint8_t>) {
          // to_string promotes the uint8_t to int, so 3 is written as the digit "3" and not as a
          // character code.
          write_value_line(text, key.key, std::to_string(value));
        } else {
          write_enum_line(text, key.key, value);
        }
      },
      key.field);
}

}  // namespace

void write_header_line(std::string& text) {
  text = sound_text_header;
  text += '\n';
}

// Nothing is escaped: a "#" or a line break in the value would cut it short when read back.
void write_value_line(std::string& text, std::string_view key, std::string_view value_text) {
  text += key;
  text += " = ";
  text += value_text;
  text += '\n';
}

void write_float_line(std::string& text, std::string_view key, float value) {
  write_value_line(text, key, format_float(value));
}

void write_bool_line(std::string& text, std::string_view key, bool value) {
  write_value_line(text, key, value ? "true" : "false");
}

// Optional keys are written too, so the text doesn't depend on Init's values when it is read.
void write_fx_section(std::string& text, const FxSettings& fx) {
  for (const FxKey& key : fx_keys) write_fx_line(text, key, fx);
}

std::string sound_to_text(const Sound& sound) {
  std::string text;
  write_header_line(text);
  write_enum_line(text, "model", sound.model);
  for (std::size_t i = 0; i < sound.sliders.size(); ++i) write_float_line(text, numbered_key("slider", i + 1), sound.sliders[i]);
  for (std::size_t i = 0; i < sound.tabs.size(); ++i) write_bool_line(text, numbered_key("tab", i + 1), sound.tabs[i]);
  for (std::size_t i = 0; i < sound.mtbs.size(); ++i) write_bool_line(text, numbered_key("mtb", i + 1), sound.mtbs[i]);
  write_bool_line(text, "vibrato_fast", sound.vibrato_fast);
  write_bool_line(text, "vibrato_heavy", sound.vibrato_heavy);
  write_enum_line(text, "bass_level", sound.bass_level);
  write_bool_line(text, "vibrato", sound.vibrato_on);
  write_float_line(text, "click", sound.click);
  write_fx_section(text, sound.fx);
  write_float_line(text, "gain_db", sound.gain_db);
  return text;
}

// The floor keeps zero and negative gains out of the logarithm. A gain of 1 gives 0 dB, and 0
// gives 20 * -5 = -100 dB.
float gain_db_from_linear(float gain) { return 20.0f * std::log10(nan_max(gain, 0.00001f)); }

}  // namespace drevolt
