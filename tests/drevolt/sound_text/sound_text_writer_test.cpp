/*
 * Checks the text form of a sound: a header line, then one "key = value" line per setting in a
 * fixed order, each ended by a single line feed. Most tests take a factory sound, change a few
 * fields, pass it through sound_to_text and look for whole lines in the result. The last test
 * calls the line writers directly on one shared string, where the header has to come first.
 */
#include "drevolt/sound_text/sound_text_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound_text/fx_keys.h"
#include "drevolt/sound_text/number_text.h"
#include "tests/drevolt/sound_text/sound_text_test_support.h"

namespace drevolt {
namespace {

using testing::split_lines;

TEST(SoundTextWriter, InitSoundIs84LinesInKeyOrder) {
  const std::string text = sound_to_text(FactoryPreset::sound(0));
  ASSERT_TRUE(text.ends_with('\n'));
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const std::vector<std::string> lines = split_lines(text);
  // The header plus 83 settings. An assertion, because the next step copies the first ten lines
  // and needs them to exist.
  ASSERT_EQ(lines.size(), 84u);
  const std::vector<std::string> first(lines.begin(), lines.begin() + 10);
  EXPECT_EQ(first, (std::vector<std::string>{"vornikel-preset v1", "model = Continental", "slider1 = 0", "slider2 = 8",
                                             "slider3 = 0", "slider4 = 0", "slider5 = 0", "slider6 = 8", "tab1 = false",
                                             "tab2 = true"}));
  for (const char* line : {"bass_level = F", "click = 0.4", "dist_drive = 1", "chorus_rate = 0.6", "delay_feedback = 0.35",
                           "reverb_mix = 0.1", "rotary_speed = Slow", "chorus_voices = 2", "rotary_brake = false",
                           "chorus_tone = 20000", "delay_type = Digital"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  EXPECT_EQ(lines.back(), "gain_db = 0");
}

TEST(SoundTextWriter, KeysFollowTheOrganThenEffectOrder) {
  const std::vector<std::string> lines = split_lines(sound_to_text(FactoryPreset::sound(0)));
  std::vector<std::string> keys;
  // Starts at 1 because the header has no " = " to cut at.
  for (std::size_t i = 1; i < lines.size(); ++i) keys.push_back(lines[i].substr(0, lines[i].find(" = ")));
  std::vector<std::string> expected{"model"};
  for (int n = 1; n <= 6; ++n) expected.push_back("slider" + std::to_string(n));
  for (int n = 1; n <= 7; ++n) expected.push_back("tab" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) expected.push_back("mtb" + std::to_string(n));
  for (const char* key : {"vibrato_fast", "vibrato_heavy", "bass_level", "vibrato", "click"}) expected.push_back(key);
  for (const FxKey& key : fx_keys) expected.emplace_back(key.key);
  expected.push_back("gain_db");
  EXPECT_EQ(keys, expected);
  // The expected list is built from fx_keys itself, so reordering that table would move both sides
  // together. These two literals pin its ends: 1 + 6 + 7 + 5 + 5 = 24 organ keys come first, then
  // 58 effect keys at 24 to 81.
  EXPECT_EQ(keys[24], "dist_drive");
  EXPECT_EQ(keys[81], "rotary_mix");
}

TEST(SoundTextWriter, EnumerationsUseTheirFormatNames) {
  Sound sound = FactoryPreset::sound(50);  // "Echo Flute": a Bbd delay and a Hall reverb
  sound.bass_level = BassLevel::Mf;
  sound.fx.fxfilter_mode = FxFilterMode::Notch;
  sound.fx.chorus_shape = LfoShape::Triangle;
  const std::vector<std::string> lines = split_lines(sound_to_text(sound));
  for (const char* line : {"model = Compact", "bass_level = Mf", "delay_type = Bbd", "reverb_type = Hall",
                           "fxfilter_mode = Notch", "chorus_shape = Triangle", "delay_high_cut = 3500"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  sound.fx.delay_type = DelayMode::PingPong;
  // The line feeds on both sides make this match a whole line, not part of a longer name.
  EXPECT_NE(sound_to_text(sound).find("\ndelay_type = PingPong\n"), std::string::npos);
}

TEST(SoundTextWriter, GainInDecibels) {
  EXPECT_EQ(format_float(gain_db_from_linear(0.0f)), "-100");
  // 20 * log10(0.00001) is exactly the -100 dB floor. Zero and negative gains have no logarithm
  // and get the same floor.
  EXPECT_EQ(format_float(gain_db_from_linear(0.00001f)), "-100");
  EXPECT_EQ(format_float(gain_db_from_linear(-1.0f)), "-100");
  EXPECT_EQ(format_float(gain_db_from_linear(1.0f)), "0");
  EXPECT_EQ(format_float(gain_db_from_linear(10.0f)), "20");
  EXPECT_NEAR(gain_db_from_linear(3.981072f), 12.0f, 1e-5f);
  Sound sound = FactoryPreset::sound(0);
  sound.gain_db = gain_db_from_linear(0.0f);
  EXPECT_TRUE(sound_to_text(sound).ends_with("\ngain_db = -100\n"));
}

TEST(SoundTextWriter, LineWritersAppend) {
  // The header writer discards what the string already held, as the missing "left over" shows. The
  // other writers append, so calling the header later would lose their lines.
  std::string text = "left over";
  write_header_line(text);
  // Negative zero must be written without its sign.
  write_float_line(text, "click", -0.0f);
  write_bool_line(text, "tab1", true);
  write_enum_line(text, "model", OrganModel::Compact);
  write_value_line(text, "chorus_voices", "3");
  EXPECT_EQ(text, "vornikel-preset v1\nclick = 0\ntab1 = true\nmodel = Compact\nchorus_voices = 3\n");
}

}  // namespace
}  // namespace drevolt
