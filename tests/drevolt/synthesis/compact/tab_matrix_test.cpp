// Which voice and footage each tab feeds, and the voicing built from the parameter values.
#include "drevolt/synthesis/compact/tab_matrix.h"

#include <gtest/gtest.h>

#include <string>

#include "drevolt/synthesis/compact/compact_voicing.h"

namespace drevolt {
namespace {

// Gains by 3 * voice + footage: flute, oboe and piccolo, trumpet, strings; 16', 8', 4'.
using Gains = std::array<float, kTabGains>;

// Each case turns on one tab by itself, so a stray gain can't hide behind another tab. Tab 2, for
// example, sets index 3 * 0 + 1 = 1 (flute 8') and index 3 * 3 + 0 = 9 (strings 16').
TEST(TabMatrix, EachVoiceTabFeedsItsVoicesAndFootages) {
  struct Case {
    int tab;
    Gains gains;
  };
  const Case cases[] = {
      {1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // Bass 16'
      {2, {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},  // Strings 16' over Flute 8'
      {3, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},  // Oboe 8'
      {4, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},  // Trumpet 8'
      {5, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}},  // Strings 8' over Flute 4'
      {6, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},  // Piccolo 4'
      {7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},  // Strings 4'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    CompactVoicing voicing;
    // Tabs are numbered from 1 in the table, but the array starts at 0.
    voicing.voice_tabs[c.tab - 1] = true;
    EXPECT_EQ(tab_gain_targets(voicing), c.gains);
  }
  EXPECT_EQ(tab_gain_targets(CompactVoicing{}), Gains{});
}

TEST(TabMatrix, MtbOnLetsTheFootageBoostersReplaceTheVoiceTabs) {
  CompactVoicing voicing;
  voicing.voice_tabs.fill(true);
  // The first three entries are 16', 8' and 4', and the last is MTB On. With 16' and 4' down, only
  // flute gains 0 and 2 remain although every voice tab is on; the fourth entry adds no gain here.
  voicing.booster_tabs = {true, false, true, true, true};
  EXPECT_EQ(tab_gain_targets(voicing), (Gains{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  voicing.booster_tabs = {false, false, false, true, true};
  EXPECT_EQ(tab_gain_targets(voicing), Gains{}) << "MTB On with no 16', 8' or 4' tab: the treble is silent";
  voicing.booster_tabs = {true, true, true, true, false};
  // Index 9 is strings 16', which voice tab 2 feeds and the footage boosters don't, so a 1 here
  // shows that the voice tabs are still in charge.
  EXPECT_EQ(tab_gain_targets(voicing)[9], 1.0f) << "the footage boosters need MTB On";
  EXPECT_EQ(tab_gain_targets(voicing)[1], 1.0f);
}

TEST(TabMatrix, BoosterTargetWithoutAllBoosterIsSharpnessPlusKnee) {
  CompactVoicing voicing;
  voicing.booster_tabs[kBoosterOnTab] = true;
  voicing.knee = 0.5f;
  EXPECT_EQ(booster_target(voicing), 0.5f);
  voicing.knee_depth = 0.5f;
  voicing.booster_sharpness = 0.25f;
  // Sharpness plus knee times depth: 0.25 + 0.5 * 0.5 = 0.5.
  EXPECT_EQ(booster_target(voicing), 0.5f);
  voicing.knee_depth = -2.0f;
  // A negative depth counts as 0 and leaves the sharpness alone. Limiting only the sum would give
  // 0 instead, since 0.25 - 0.5 * 2 is negative.
  EXPECT_EQ(booster_target(voicing), 0.25f);
}

TEST(CompactVoicing, BuiltFromTheParameterValuesAndTheModWheel) {
  // The numeric settings all differ from one another, so a value copied into the wrong field fails
  // the test.
  CompactControls controls;
  controls.round_scale = 0.52f;
  controls.sharp_shift = 1.5f;
  controls.booster_sharpness = 0.3f;
  controls.bass_level = 1;
  controls.voice_tabs = {false, true, false, true, false, false, false};
  controls.booster_tabs = {true, false, false, false, true};
  const CompactVoicing voicing = compact_voicing(controls, 0.7f);
  EXPECT_EQ(voicing.knee, 0.7f);
  EXPECT_EQ(voicing.filter_scale, 0.52f);
  EXPECT_EQ(voicing.voice_shift, 1.5f);
  EXPECT_EQ(voicing.booster_sharpness, 0.3f);
  EXPECT_EQ(voicing.bass_step, 1);
  EXPECT_EQ(voicing.voice_tabs, controls.voice_tabs);
  EXPECT_EQ(voicing.booster_tabs, controls.booster_tabs);
  // The circuit constants.
  EXPECT_EQ(voicing.octave_gains_db, (std::array<float, 6>{3.95f, 4.04f, 1.16f, -4.94f, 0.0f, 0.0f}));
  // No control set above carries these values; they must come out the same whatever the tabs and
  // sliders say.
  EXPECT_EQ(voicing.bass_gains_db, (std::array<float, 3>{5.0f, 8.2f, 13.3f}));
  EXPECT_EQ(voicing.resonators[1].frequency_hz, 420.0f);
  EXPECT_EQ(voicing.flute_gain_db, -1.96f);
  EXPECT_EQ(voicing.key_load_amount, 0.4f);
}

TEST(CompactVoicing, UnknownBassLevelGivesP) {
  // The voicing holds three bass gains, so 3 is the first step past their end and 255 the largest
  // a uint8_t can hold.
  for (uint8_t level : {3, 7, 255}) {
    // Without the cast the trace would print the level as a character.
    SCOPED_TRACE(static_cast<int>(level));
    CompactControls controls;
    controls.bass_level = level;
    EXPECT_EQ(compact_voicing(controls, 0.0f).bass_step, 0);
  }
}

}  // namespace
}  // namespace drevolt
