/*
 * Checks how a sound is read from its text form. Most tests start from the text of factory preset
 * 0, change, drop or append lines with the support helpers, and compare either the resulting Sound
 * or the exact error text. The text is first split into a key map, then the keys are read in a
 * fixed order, and the first fault ends the reading. Round trips through sound_to_text tie the
 * reader to the writer.
 */
#include "drevolt/sound_text/sound_text_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound_text/fx_keys.h"
#include "drevolt/sound_text/sound_text_writer.h"
#include "tests/drevolt/sound_text/sound_text_test_support.h"

namespace drevolt {
namespace {

using testing::with_line;
using testing::without_line;

// A complete valid text that the tests copy and alter; being const, it stays the same from test to
// test.
const std::string init_text = sound_to_text(FactoryPreset::sound(0));

// Folds both outcomes into one string, so a test can expect "(read)" for success in the same way
// as an error text.
std::string error_of(std::string_view text) {
  const TextResult<Sound> sound = sound_from_text(text);
  return sound.ok() ? "(read)" : sound.error();
}

// Every field away from Init's value, each effect field its own value.
Sound unusual_sound() {
  // Starts from Init so that a field not set below still holds a valid value.
  Sound sound = FactoryPreset::sound(0);
  sound.model = OrganModel::Compact;
  sound.sliders = {8, 0.125f, -1.5f, 1e-7f, 7.75f, 3.4e38f};
  sound.tabs = {true, false, true, false, true, true, true};
  sound.mtbs = {true, true, false, true, true};
  sound.vibrato_fast = sound.vibrato_heavy = sound.vibrato_on = true;
  sound.bass_level = BassLevel::P;
  sound.click = 0.987654f;
  sound.gain_db = -100;
  // Feeds the float effect fields in key order: -20.125, then about 15.02, then about -10.63.
  // Neighbours differ in sign and size, so two swapped keys would be noticed.
  float next = -20.125f;
  for (const FxKey& key : fx_keys) {
    // key.field is a variant of member pointers; the visitor gets the pointer's real type and
    // picks a value that fits the field.
    std::visit(
        [&](auto field) {
          auto& value = sound.fx.*field;
          using Value = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Value, float>) {
            value = next;
            next = next * -0.73f + 1.0f / 3.0f;
          } else if constexpr (std::is_same_v<Value, bool>) {
            value = !value;
          } else if constexpr (std::is_same_v<Value, uint8_t>) {
            // 4 is the highest voice count that the reader leaves unclamped, so it survives the
            // round trip.
            value = 4;
          } else {
            // The last enumerator, which relies on the values being numbered from zero.
            value = static_cast<Value>(variant_count<Value>() - 1);
          }
        },
        key.field);
  }
  return sound;
}

TEST(SoundTextReader, ReadsBackWhatTheWriterWrote) {
  const Sound unusual = unusual_sound();
  // Guards the test itself: with effects equal to Init's, a reader that ignored the effect keys
  // could still pass.
  ASSERT_NE(unusual.fx, init_effect_settings());
  const TextResult<Sound> read = sound_from_text(sound_to_text(unusual));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value(), unusual);
  for (uint8_t p = 0; p < FactoryPreset::count; ++p) {
    SCOPED_TRACE(FactoryPreset::name(p));
    const TextResult<Sound> preset = sound_from_text(sound_to_text(FactoryPreset::sound(p)));
    ASSERT_TRUE(preset.ok()) << preset.error();
    EXPECT_EQ(preset.value(), FactoryPreset::sound(p));
  }
}

TEST(SoundTextReader, EffectKeysNameFiftyEightDistinctFields) {
  // Member pointers have no order, so a sorted set is no option and each pair is compared
  // directly.
  for (std::size_t i = 0; i < fx_keys.size(); ++i) {
    for (std::size_t j = i + 1; j < fx_keys.size(); ++j) {
      EXPECT_FALSE(fx_keys[i].field == fx_keys[j].field) << fx_keys[i].key << " " << fx_keys[j].key;
      EXPECT_NE(fx_keys[i].key, fx_keys[j].key);
    }
  }
}

// A Sound holding a NaN does not equal itself, so the fields are checked one by one. The zeros are
// compared as bits because -0.0f == 0.0f would hide a kept sign.
TEST(SoundTextReader, NegativeZeroReadsAsZeroAndNanStaysNan) {
  Sound sound = FactoryPreset::sound(0);
  sound.click = -0.0f;
  sound.fx.eq_low_gain = -0.0f;
  sound.sliders[0] = std::numeric_limits<float>::quiet_NaN();
  sound.fx.delay_time = std::numeric_limits<float>::quiet_NaN();
  sound.gain_db = -std::numeric_limits<float>::infinity();
  sound.fx.rotary_mix = std::numeric_limits<float>::infinity();
  const TextResult<Sound> read = sound_from_text(sound_to_text(sound));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(std::bit_cast<uint32_t>(read.value().click), 0u);
  EXPECT_EQ(std::bit_cast<uint32_t>(read.value().fx.eq_low_gain), 0u);
  EXPECT_TRUE(std::isnan(read.value().sliders[0]));
  EXPECT_TRUE(std::isnan(read.value().fx.delay_time));
  EXPECT_EQ(read.value().gain_db, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(read.value().fx.rotary_mix, std::numeric_limits<float>::infinity());
}

TEST(SoundTextReader, HeaderLine) {
  // The body begins with the line feed that ends the header, so another header can be put straight
  // in front of it.
  const std::string body = init_text.substr(init_text.find('\n'));
  EXPECT_EQ(error_of(""), "the clipboard is empty");
  // Case and inner spacing must match, and the header must be the very first line: even one blank
  // line before it fails. Text of nothing but blanks counts as a wrong header, not as empty.
  for (const std::string& bad : std::vector<std::string>{"   ", " \n\n", "Vornikel-preset v1" + body, "vornikel-preset  v1" + body,
                                "vornikel-preset v1 x" + body, "# vornikel-preset v1" + body, "\n" + init_text}) {
    SCOPED_TRACE(bad.substr(0, 24));
    EXPECT_EQ(error_of(bad), "the clipboard doesn't hold a Vornikel sound");
  }
  // Space around the header is trimmed, including a carriage return, the no-break space and the
  // ideographic space.
  for (const std::string& good : std::vector<std::string>{"  vornikel-preset v1 \t" + body, "vornikel-preset v1\r" + body,
                                 "\u00A0vornikel-preset v1\u3000" + body}) {
    SCOPED_TRACE(good.substr(0, 24));
    EXPECT_EQ(error_of(good), "(read)");
  }
  // A bare header passes the header check, so the first key to be read is the one reported.
  EXPECT_EQ(error_of("vornikel-preset v1"), "missing key: slider1");
  EXPECT_EQ(error_of("vornikel-preset v1\n"), "missing key: slider1");
}

TEST(SoundTextReader, WindowsLineEndingsRead) {
  std::string crlf;
  for (char c : init_text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const TextResult<Sound> read = sound_from_text(crlf);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.value(), FactoryPreset::sound(0));
}

TEST(SoundTextReader, OnlyTheRequiredEffectKeysGiveInitsOtherEffectValues) {
  std::string text = sound_to_text(unusual_sound());
  for (const FxKey& key : fx_keys) {
    // Removes the optional keys one at a time; the required ones keep their unusual values.
    if (!key.required) text = without_line(text, key.key);
  }
  // The full text has 84 lines with its header, and 44 effect keys are optional, which leaves 40.
  // Adding a key or changing its required flag means updating these numbers.
  ASSERT_EQ(testing::split_lines(text).size(), 84u - 44u);
  const TextResult<Sound> read = sound_from_text(text);
  ASSERT_TRUE(read.ok()) << read.error();
  const FxSettings& fx = read.value().fx;
  const FxSettings init = init_effect_settings();
  // Required keys come from the text; the checks after these two expect Init's values, not zeros.
  EXPECT_EQ(fx.dist_drive, unusual_sound().fx.dist_drive);
  EXPECT_EQ(fx.reverb_mix, unusual_sound().fx.reverb_mix);
  EXPECT_EQ(fx.dist_shape, init.dist_shape);
  EXPECT_EQ(fx.chorus_voices, 2);
  EXPECT_EQ(fx.chorus_tone, 20000.0f);
  EXPECT_EQ(fx.reverb_type, ReverbType::Room);
  EXPECT_EQ(fx.rotary_speed, RotarySpeed::Slow);
  EXPECT_EQ(fx.rotary_brake, false);
  EXPECT_EQ(fx.rotary_spread, 120.0f);
  EXPECT_EQ(fx.eq_mix, 0.0f);
}

TEST(SoundTextReader, AnyOrderCommentsBlanksUnknownKeysAndDuplicates) {
  const std::vector<std::string> lines = testing::split_lines(init_text);
  std::string text = lines[0] + "\n# a copied sound\n\n   \t\n";
  for (std::size_t i = lines.size() - 1; i >= 1; --i) text += lines[i] + "   # note\n";
  // An unknown key, an empty key and an empty value are all tolerated as long as the line has an
  // equals sign.
  text += "octave = 1\n= 3\nnot_a_key =\n";
  text = with_line(text, "click", "click = 0.5 # soft");
  // With the original line, slider3 now occurs three times and the last value, 4.5, counts. Keys
  // are numbered from 1, so it lands in sliders[2].
  text += "slider3 = 2\nslider3=4.5#later wins\n";
  text += "\tslider4\u3000=\u00A01.25  ";  // a last line without a line feed
  const TextResult<Sound> read = sound_from_text(text);
  ASSERT_TRUE(read.ok()) << read.error();
  Sound expected = FactoryPreset::sound(0);
  expected.click = 0.5f;
  expected.sliders[2] = 4.5f;
  expected.sliders[3] = 1.25f;
  EXPECT_EQ(read.value(), expected);
}

TEST(SoundTextReader, KeysAreExactBytes) {
  // "Slider1" is merely an unknown key, so the fault reported is the absence of slider1.
  EXPECT_EQ(error_of(with_line(init_text, "slider1", "Slider1 = 0")), "missing key: slider1");
  EXPECT_EQ(error_of(with_line(init_text, "tab1", "tab1 = False")), "tab1: expected true/false, got False");
}

TEST(SoundTextReader, ErrorTexts) {
  struct Case {
    std::string key, line, error;
  };
  // Each row replaces the line of one key in a valid text, so there is a single fault to report.
  // An empty line removes the key, which gives the missing key errors. Enum errors have their own
  // form, with the key after "unknown".
  const Case cases[] = {
      {"slider1", "slider1 =", "slider1: cannot parse float from empty string"},
      {"slider1", "slider1 = 1,5", "slider1: invalid float literal"},
      {"click", "click = 0.4 0.5", "click: invalid float literal"},
      {"tab2", "tab2 = yes", "tab2: expected true/false, got yes"},
      {"mtb5", "mtb5 =", "mtb5: expected true/false, got "},
      {"delay_type", "delay_type = Ping-Pong", "unknown delay_type: Ping-Pong"},
      {"model", "model = compact", "unknown model: compact"},
      {"bass_level", "bass_level = FF", "unknown bass_level: FF"},
      {"chorus_shape", "chorus_shape = Tri", "unknown chorus_shape: Tri"},
      {"chorus_voices", "chorus_voices = 2.5", "chorus_voices: invalid digit found in string"},
      {"chorus_voices", "chorus_voices = 3000000000", "chorus_voices: number too large to fit in target type"},
      {"chorus_voices", "chorus_voices =", "chorus_voices: cannot parse integer from empty string"},
      {"rotary_brake", "rotary_brake = 1", "rotary_brake: expected true/false, got 1"},
      {"reverb_width", "", "missing key: reverb_width"},
      {"gain_db", "", "missing key: gain_db"},
      {"vibrato", "", "missing key: vibrato"},
      {"dist_mix", "dist_mix = --1", "dist_mix: invalid float literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.empty() ? c.key : c.line);
    EXPECT_EQ(error_of(with_line(init_text, c.key, c.line)), c.error);
  }
}

TEST(SoundTextReader, ChorusVoicesAreClampedToOneToFour) {
  struct Case {
    std::string value;
    uint8_t voices;
  };
  // The value is parsed as a signed 32-bit number and clamped before it is narrowed: -3 cut to
  // uint8_t first would be 253 and clamp to 4 instead of 1. Beyond 32 bits it is an error, not a
  // clamp.
  for (const Case& c : {Case{"9", 4}, Case{"0", 1}, Case{"-3", 1}, Case{"+3", 3}, Case{"2147483647", 4},
                        Case{"-2147483648", 1}}) {
    SCOPED_TRACE(c.value);
    const TextResult<Sound> read = sound_from_text(with_line(init_text, "chorus_voices", "chorus_voices = " + c.value));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().fx.chorus_voices, c.voices);
  }
}

TEST(SoundTextReader, LineWithoutEqualsSignNamesItsLineNumber) {
  EXPECT_EQ(error_of("vornikel-preset v1\nslider1 = 0\n\n# comment\nsustain\nslider2 = 1\n"),
            "line 5: expected `key = value`");
  EXPECT_EQ(error_of("vornikel-preset v1\r\n\r\n\r\nword"), "line 4: expected `key = value`");
  // A comment hides an equals sign after it.
  EXPECT_EQ(error_of(init_text + "key # = value\n"), "line 85: expected `key = value`");
}

TEST(SoundTextReader, FirstFaultInReadingOrderWins) {
  // The model is wrong and mtb3 is absent; mtb3 is reported because it is read earlier, wherever
  // the lines stand in the text.
  std::string text = with_line(init_text, "model", "model = Organ");
  text = without_line(text, "mtb3");
  EXPECT_EQ(error_of(text), "missing key: mtb3");
  // "model" is read after the boosters but before the other organ keys and the effects.
  text = with_line(with_line(init_text, "model", "model = Organ"), "vibrato_fast", "vibrato_fast = no");
  EXPECT_EQ(error_of(text), "unknown model: Organ");
  // gain_db is read after the effects, so the fault in dist_drive comes first.
  text = with_line(with_line(init_text, "gain_db", "gain_db = x"), "dist_drive", "dist_drive = y");
  EXPECT_EQ(error_of(text), "dist_drive: invalid float literal");
  // Among the effects, reverb_mix is read before rotary_mix.
  text = with_line(with_line(init_text, "rotary_mix", "rotary_mix = x"), "reverb_mix", "");
  EXPECT_EQ(error_of(text), "missing key: reverb_mix");
  // A malformed line fails the parse before any key is read.
  EXPECT_EQ(error_of("vornikel-preset v1\nbroken\n"), "line 2: expected `key = value`");
}

TEST(SoundTextReader, TypedReadersOnAKeyMap) {
  // The first line is skipped here without checking its wording; the header check belongs to
  // sound_from_text. The lone "=" gives an empty key with an empty value, the fifth entry.
  const TextResult<SoundKeyMap> keys = parse_sound_text("header\n a = 1.5 \nb=true\nc = Fast\nd = -7\n=\n");
  ASSERT_TRUE(keys.ok());
  EXPECT_EQ(keys.value().size(), 5u);
  EXPECT_EQ(keys.value().at(""), "");
  EXPECT_EQ(required_value(keys.value(), "a").value(), "1.5");
  EXPECT_EQ(read_float_value(keys.value(), "a").value(), 1.5f);
  EXPECT_EQ(read_bool_value(keys.value(), "b").value(), true);
  EXPECT_EQ(read_enum_value<RotarySpeed>(keys.value(), "c").value(), RotarySpeed::Fast);
  EXPECT_EQ(read_int_value(keys.value(), "d").value(), -7);
  EXPECT_EQ(read_int_value(keys.value(), "e").error(), "missing key: e");
  // "Fast" is a valid RotarySpeed but not an LfoShape, so the enum type asked for decides whether
  // the same text is accepted.
  EXPECT_EQ(read_enum_value<LfoShape>(keys.value(), "c").error(), "unknown c: Fast");
}

}  // namespace
}  // namespace drevolt
