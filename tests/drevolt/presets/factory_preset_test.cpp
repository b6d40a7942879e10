/*
 * Checks the built-in preset table and the two small parsers for its compact notation. Presets are
 * addressed by index, and many cases take the init preset's sound as the baseline, change a few
 * fields and compare the whole struct, so an unexpected difference in another field fails too.
 * Loops over the table then check rules that hold across presets, such as which ones carry the
 * init effect block.
 */
#include "drevolt/presets/factory_preset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "drevolt/presets/preset_notation.h"

namespace drevolt {
namespace {

// Indices into the preset table. Reordering the table makes these point at other sounds, so they
// have to move with it.
constexpr uint8_t init_preset = 0, reed = 3, full_organ = 4, compact_init = 16, wooly = 24, concert_organ = 34,
                  wash = 43, tape_reed = 44;

TEST(FactoryPreset, InitIsTheDefaultOrganSound) {
  const Sound s = FactoryPreset::sound(init_preset);
  EXPECT_EQ(s.sliders, (std::array<float, 6>{0, 8, 0, 0, 0, 8}));
  EXPECT_EQ(s.tabs, (std::array<bool, 7>{false, true, false, true, false, false, false}));
  EXPECT_EQ(s.mtbs, (std::array<bool, 5>{}));
  EXPECT_EQ(s.bass_level, BassLevel::F);
  EXPECT_EQ(s.model, OrganModel::Continental);
  EXPECT_FALSE(s.vibrato_on);
  EXPECT_FALSE(s.vibrato_fast);
  EXPECT_FALSE(s.vibrato_heavy);
  EXPECT_EQ(s.click, 0.4f);
  EXPECT_EQ(s.gain_db, 0.0f);
  EXPECT_EQ(s.fx, init_effect_settings());
  EXPECT_EQ(s.fx.reverb_mix, 0.1f);
}

// Effects other than the reverb have a mix of 0 but keep usable settings, so the values below
// matter as soon as a preset or the user raises a mix.
TEST(FactoryPreset, InitEffectBlockHoldsOnlyTheReverbMixed) {
  const FxSettings fx = init_effect_settings();
  for (float mix : {fx.fxfilter_mix, fx.dist_mix, fx.chorus_mix, fx.flanger_mix, fx.delay_mix, fx.eq_mix,
                    fx.rotary_mix}) {
    EXPECT_EQ(mix, 0.0f);
  }
  EXPECT_EQ(fx.dist_drive, 1.0f);
  EXPECT_EQ(fx.chorus_voices, 2);
  EXPECT_EQ(fx.chorus_tone, 20000.0f);
  EXPECT_EQ(fx.delay_feedback, 0.35f);
  EXPECT_EQ(fx.flanger_phase, 180.0f);
  EXPECT_EQ(fx.eq_high_freq, 6000.0f);
  EXPECT_EQ(fx.rotary_speed, RotarySpeed::Slow);
  EXPECT_EQ(fx.rotary_spread, 120.0f);
}

// Starting from a copy of init and comparing complete sounds also proves that nothing else
// changed.
TEST(FactoryPreset, ReedDiffersFromInitOnlyInVibrato) {
  Sound expected = FactoryPreset::sound(init_preset);
  expected.vibrato_on = true;
  EXPECT_EQ(FactoryPreset::sound(reed), expected);
}

TEST(FactoryPreset, CompactInitDiffersFromInitOnlyInModelAndGain) {
  Sound expected = FactoryPreset::sound(init_preset);
  expected.model = OrganModel::Compact;
  expected.gain_db = -11.2f;
  EXPECT_EQ(FactoryPreset::sound(compact_init), expected);
}

TEST(FactoryPreset, FullOrganAndConcertOrgan) {
  EXPECT_EQ(FactoryPreset::sound(full_organ).sliders, (std::array<float, 6>{5, 5, 5, 5, 4, 3}));
  const Sound concert = FactoryPreset::sound(concert_organ);
  EXPECT_EQ(concert.mtbs, (std::array<bool, 5>{true, true, true, false, true}));
  EXPECT_TRUE(concert.vibrato_on);
  EXPECT_TRUE(concert.vibrato_fast);
  EXPECT_TRUE(concert.vibrato_heavy);
}

TEST(FactoryPreset, OnlyWoolyHasBassLevelMfAndOnlyWashAndTapeReedAGainAboveZero) {
  for (uint8_t i = 0; i < FactoryPreset::count; ++i) {
    SCOPED_TRACE(FactoryPreset::name(i));
    const Sound s = FactoryPreset::sound(i);
    EXPECT_EQ(s.bass_level, i == wooly ? BassLevel::Mf : BassLevel::F);
    // Both sides are booleans, so this checks both directions: the two listed presets must be
    // above zero and the others at or below it.
    EXPECT_EQ(s.gain_db > 0, i == wash || i == tape_reed);
  }
  EXPECT_EQ(FactoryPreset::sound(wash).gain_db, 2.5f);
  EXPECT_EQ(FactoryPreset::sound(tape_reed).gain_db, 2.2f);
}

TEST(FactoryPreset, PresetsWithoutEffectChangesCarryInitsEffectBlock) {
  // The 17 presets whose effect block equals init's. The comparison below works both ways: a
  // listed preset that gains an effect change fails, and so does an unlisted one that loses its
  // last change.
  const std::set<uint8_t> unchanged{0, 1, 3, 6, 16, 19, 20, 22, 25, 32, 35, 37, 38, 39, 40, 41, 42};
  for (uint8_t i = 0; i < FactoryPreset::count; ++i) {
    SCOPED_TRACE(FactoryPreset::name(i));
    EXPECT_EQ(FactoryPreset::sound(i).fx == init_effect_settings(), unchanged.count(i) == 1);
  }
}

// A sound holds the controls of both organ models, but a preset sets only those of its own. The
// rest stay at init's values, so switching the model does not bring up leftovers from the preset.
TEST(FactoryPreset, TheOtherModelsControlsStayAtInitsValues) {
  const Sound init_sound = FactoryPreset::sound(init_preset);
  for (uint8_t i = 0; i < FactoryPreset::count; ++i) {
    SCOPED_TRACE(FactoryPreset::name(i));
    const Sound s = FactoryPreset::sound(i);
    if (s.model == OrganModel::Compact) {
      EXPECT_EQ(s.sliders, init_sound.sliders);
    } else {
      // vibrato_on is left out on purpose of this branch, because it is not tied to one model:
      // reed is a Continental preset that turns it on.
      EXPECT_EQ(s.tabs, init_sound.tabs);
      EXPECT_EQ(s.mtbs, init_sound.mtbs);
      EXPECT_FALSE(s.vibrato_fast);
      EXPECT_FALSE(s.vibrato_heavy);
    }
  }
}

// Fields not assigned here, such as the filter, distortion and EQ settings, must still equal
// init's.
TEST(FactoryPreset, WashCarriesItsEffectChanges) {
  FxSettings expected = init_effect_settings();
  expected.chorus_depth = 6;
  expected.chorus_mix = 0.5f;
  expected.chorus_voices = 3;
  expected.delay_time = 0.45f;
  expected.delay_feedback = 0.55f;
  expected.delay_mix = 0.3f;
  expected.delay_type = DelayMode::PingPong;
  expected.reverb_size = 0.9f;
  expected.reverb_mix = 0.5f;
  expected.reverb_type = ReverbType::Hall;
  EXPECT_EQ(FactoryPreset::sound(wash).fx, expected);
}

TEST(FactoryPreset, FiftyOnePresetsWithUniqueIdsAndNames) {
  // Duplicates collapse in a set, so sizes equal to the preset count prove that ids and names are
  // unique.
  std::set<std::string_view> ids, names;
  for (uint8_t i = 0; i < FactoryPreset::count; ++i) {
    ids.insert(FactoryPreset::id(i));
    names.insert(FactoryPreset::name(i));
  }
  EXPECT_EQ(FactoryPreset::count, 51);
  EXPECT_EQ(ids.size(), 51u);
  EXPECT_EQ(names.size(), 51u);
  EXPECT_EQ(FactoryPreset::id(0), "init");
  EXPECT_EQ(FactoryPreset::id(50), "compact_mod_echo");
}

TEST(FactoryPreset, Names) {
  EXPECT_EQ(FactoryPreset::name(0), "Init");
  EXPECT_EQ(FactoryPreset::name(11), "Sir Halbrin");
  EXPECT_EQ(FactoryPreset::name(42), "Nord Vox");
  EXPECT_EQ(FactoryPreset::name(50), "Echo Flute");
}

TEST(PresetNotation, FootageDigits) {
  EXPECT_EQ(parse_footage_digits("555543"), (std::array<float, 6>{5, 5, 5, 5, 4, 3}));
  // No character is rejected: each is its distance from '0'.
  EXPECT_EQ(parse_footage_digits("09:/0a"), (std::array<float, 6>{0, 9, 10, -1, 0, 49}));
}

TEST(PresetNotation, SwitchFlagsAreOnOnlyAtOne) {
  EXPECT_EQ(parse_switch_flags<7>(".1..1.1"), (std::array<bool, 7>{false, true, false, false, true, false, true}));
  EXPECT_EQ(parse_switch_flags<5>("01101"), (std::array<bool, 5>{false, true, true, false, true}));
  // Only the character '1' turns a switch on; '2', 'x' and a space count as off, just like '.' and
  // '0'.
  EXPECT_EQ(parse_switch_flags<5>("2x1 1"), (std::array<bool, 5>{false, false, true, false, true}));
}

}  // namespace
}  // namespace drevolt
