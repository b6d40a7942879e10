/*
 * Checks the flat parameter list that the effect set hands to a host: ids, group paths, order,
 * kinds, flags and names. The list runs through the effects' own parameters first, then the eight
 * order slots, then the eight pads, and several tests rely on those fixed positions. Expected ids
 * are put together from a prefix and a bare id for each group. Others check the nesting of the
 * list under a parent group, and what the set holds besides parameters.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using framework::ParameterKind;
using framework::ParameterRow;
using testing::kPluginFxOrder;
using testing::listed;

// One effect's expected rows: each full id is the prefix followed by a bare id, and all of them
// share the group path.
struct ExpectedGroup {
  std::string prefix;
  std::string group;
  std::vector<std::string> bare_ids;
};

// The host's ids are stable: automation and saved states refer to them.
std::vector<std::pair<std::string, std::string>> expected_rows() {
  // The order of groups and of ids inside them is part of the expectation, because rows are
  // compared by position. The sizes are 5 + 10 + 12 + 10 + 8 + 7 + 11 + 7 = 70.
  const std::vector<ExpectedGroup> groups = {
      {"filter_", "Filter", {"on", "mode", "cutoff", "res", "mix"}},
      {"dist_", "Distortion", {"on", "drive", "tone", "mix", "shape", "bias", "lcut", "pres", "xover", "keep"}},
      {"chorus_",
       "Chorus",
       {"on", "rate", "sync", "depth", "delay", "mix", "voices", "spread", "shape", "phase", "tone", "drift"}},
      {"flanger_", "Flanger", {"on", "rate", "sync", "depth", "delay", "fb", "mix", "shape", "phase", "damp"}},
      {"delay_", "Delay", {"on", "type", "sync", "time", "fb", "lcut", "hcut", "mix"}},
      {"reverb_", "Reverb", {"on", "type", "size", "damp", "width", "mix", "pre"}},
      {"eq_", "EQ", {"on", "lcut", "lfreq", "lgain", "mfreq", "mgain", "mq", "hfreq", "hgain", "hcut", "mix"}},
      {"rotary_", "Rotary", {"on", "speed", "brake", "dist", "spread", "bal", "mix"}},
  };
  std::vector<std::pair<std::string, std::string>> rows;
  for (const ExpectedGroup& g : groups) {
    for (const std::string& id : g.bare_ids) rows.emplace_back(g.prefix + id, g.group);
  }
  for (int n = 1; n <= 8; ++n) rows.emplace_back("kind_" + std::to_string(n), "FX order " + std::to_string(n));
  // Each pad's x and y stand next to each other, so pad n starts at index 78 + 2 * (n - 1) and the
  // last row, y_8, is at 93.
  for (int n = 1; n <= 8; ++n) {
    rows.emplace_back("x_" + std::to_string(n), "FX pad " + std::to_string(n));
    rows.emplace_back("y_" + std::to_string(n), "FX pad " + std::to_string(n));
  }
  return rows;
}

TEST(FxParamsListTest, ListsEveryRowInOrderWithItsGroup) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<ParameterRow> rows = fx.list_parameters();
  const auto expected = expected_rows();
  // Both lengths are asserted before the loop, which indexes the two lists with the same counter.
  // The total is 70 effect rows + 8 slots + 16 pad axes.
  ASSERT_EQ(rows.size(), 94u);
  ASSERT_EQ(expected.size(), 94u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].id, expected[i].first);
    EXPECT_EQ(rows[i].group_path, expected[i].second);
  }
}

// Matching ids alone would not show that a row is bound to the right member, so the first and last
// rows of the sections are also compared by reference.
TEST(FxParamsListTest, EdgeRowsPointAtTheirParameters) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<ParameterRow> rows = fx.list_parameters();
  ASSERT_EQ(rows.size(), 94u);
  EXPECT_EQ(rows[0].id, "filter_on");
  EXPECT_EQ(rows[0].ref, framework::ParameterRef(fx.filter.on));
  EXPECT_EQ(rows[69].id, "rotary_mix");
  EXPECT_EQ(rows[69].group_path, "Rotary");
  EXPECT_EQ(rows[69].ref, framework::ParameterRef(fx.rotary.mix));
  EXPECT_EQ(rows[70].id, "kind_1");
  EXPECT_EQ(rows[70].group_path, "FX order 1");
  EXPECT_EQ(rows[70].ref, framework::ParameterRef(fx.fx_order[0].kind));
  EXPECT_EQ(rows[78].id, "x_1");
  EXPECT_EQ(rows[79].id, "y_1");
  EXPECT_EQ(rows[79].group_path, "FX pad 1");
  EXPECT_EQ(rows[93].id, "y_8");
  EXPECT_EQ(rows[93].group_path, "FX pad 8");
  EXPECT_EQ(rows[93].ref, framework::ParameterRef(fx.fx_pad[7].y));
}

// Sets drop duplicates, so a repeated id or a parameter listed twice would make a set smaller than
// the list.
TEST(FxParamsListTest, EveryRowIsADistinctParameterWithAUniqueId) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<ParameterRow> rows = fx.list_parameters();
  std::set<std::string> ids;
  std::set<const framework::Parameter*> parameters;
  for (const ParameterRow& row : rows) {
    ids.insert(row.id);
    parameters.insert(&row.ref.parameter());
  }
  EXPECT_EQ(ids.size(), rows.size());
  EXPECT_EQ(parameters.size(), rows.size());
}

// With the main set's 22 float, 1 int, 20 bool and 9 enum rows these make the host's 72, 26, 29
// and 19.
TEST(FxParamsListTest, CountsEachKind) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  std::map<ParameterKind, size_t> kinds;
  // A kind not seen before starts at 0 in the map, so counting needs no setup.
  for (const ParameterRow& row : fx.list_parameters()) ++kinds[row.ref.kind()];
  EXPECT_EQ(kinds[ParameterKind::Float], 50u);
  // The integers are the chorus voices, 8 order slots and 16 pad axes. The bools below are the
  // eight on switches and the rotary brake.
  EXPECT_EQ(kinds[ParameterKind::Int], 25u);
  EXPECT_EQ(kinds[ParameterKind::Bool], 9u);
  EXPECT_EQ(kinds[ParameterKind::Enum], 10u);
  EXPECT_EQ(listed(fx.list_parameters(), "chorus_voices").kind(), ParameterKind::Int);
}

TEST(FxParamsListTest, OnlyTheOrderAndPadRowsAreHiddenAndNotAutomatable) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<ParameterRow> rows = fx.list_parameters();
  size_t flagged = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].id);
    // Index 70 is the first order slot, so the test depends on the effects' rows coming first.
    const bool order_or_pad = i >= 70;
    EXPECT_EQ(rows[i].ref->flags(), order_or_pad ? framework::kFlagHidden | framework::kFlagNonAutomatable : 0u);
    // The bool adds 1 when true, which makes 8 slots + 16 axes = 24.
    flagged += order_or_pad;
  }
  EXPECT_EQ(flagged, 24u);
}

// Display names are separate from ids and group paths: the "Distortion" group's parameters are
// called "Dist". The names stand in list order and stop at row 70, before the slots and pads.
TEST(FxParamsListTest, EffectParametersCarryTheirDisplayNames) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<std::string> names = {
      "Filter On", "Filter Mode", "Filter Cutoff", "Filter Resonance", "Filter Mix",
      "Dist On", "Dist Drive", "Dist Tone", "Dist Mix", "Dist Shape", "Dist Bias", "Dist Low Cut",
      "Dist Presence", "Dist Crossover", "Dist Keep",
      "Chorus On", "Chorus Rate", "Chorus Sync", "Chorus Depth", "Chorus Delay", "Chorus Mix",
      "Chorus Voices", "Chorus Spread", "Chorus Shape", "Chorus Phase", "Chorus Tone", "Chorus Drift",
      "Flanger On", "Flanger Rate", "Flanger Sync", "Flanger Depth", "Flanger Delay", "Flanger Feedback",
      "Flanger Mix", "Flanger Shape", "Flanger Phase", "Flanger Damp",
      "Delay On", "Delay Type", "Delay Sync", "Delay Time", "Delay Feedback", "Delay Low Cut",
      "Delay High Cut", "Delay Mix",
      "Reverb On", "Reverb Type", "Reverb Size", "Reverb Damp", "Reverb Width", "Reverb Mix",
      "Reverb Pre-delay",
      "EQ On", "EQ Low Cut", "EQ Low Freq", "EQ Low Gain", "EQ Mid Freq", "EQ Mid Gain", "EQ Mid Q",
      "EQ High Freq", "EQ High Gain", "EQ High Cut", "EQ Mix",
      "Rotary On", "Rotary Speed", "Rotary Brake", "Rotary Distance", "Rotary Spread", "Rotary Balance",
      "Rotary Mix",
  };
  const std::vector<ParameterRow> rows = fx.list_parameters();
  ASSERT_EQ(names.size(), 70u);
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(rows[i].ref->name(), names[i]);
  }
}

// How the main set nests the effect set: under "fx_" in "Effects".
TEST(FxParamsListTest, NestsUnderThePluginsEffectsGroup) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  std::vector<ParameterRow> rows;
  // The id prefix is put directly in front of each id, while the group is joined to the existing
  // path with a slash. So "filter_on" in "Filter" becomes "fx_filter_on" in "Effects/Filter".
  framework::append_group(rows, fx.list_parameters(), "fx_", "Effects");
  ASSERT_EQ(rows.size(), 94u);
  EXPECT_EQ(rows[0].id, "fx_filter_on");
  EXPECT_EQ(rows[0].group_path, "Effects/Filter");
  EXPECT_EQ(rows[70].id, "fx_kind_1");
  EXPECT_EQ(rows[70].group_path, "Effects/FX order 1");
  EXPECT_EQ(rows[92].id, "fx_x_8");
  EXPECT_EQ(rows[93].id, "fx_y_8");
  EXPECT_EQ(rows[93].group_path, "Effects/FX pad 8");
}

// Slot names carry the index plus one. The fifth pad's names carry no number, so only its ids and
// group path tell which pad it is.
TEST(FxParamsListTest, OrderAndPadNamesCountTheirElements) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  EXPECT_EQ(fx.fx_order[0].kind.name(), "FX Slot 1");
  EXPECT_EQ(fx.fx_order[7].kind.name(), "FX Slot 8");
  EXPECT_EQ(fx.fx_pad[4].x.name(), "FX Pad X");
  EXPECT_EQ(fx.fx_pad[4].y.name(), "FX Pad Y");
}

// Everything the set saves is a parameter value; there are no extra text fields.
TEST(FxParamsListTest, SavesNoFields) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  EXPECT_TRUE(fx.save_fields().empty());
}

TEST(FxParamsListTest, MetersStartAtZero) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  // The pointer is asserted first because the next lines read through it.
  ASSERT_NE(fx.fx_meters, nullptr);
  EXPECT_EQ((*fx.fx_meters)[0].load(), 0.0f);
  EXPECT_EQ((*fx.fx_meters)[1].load(), 0.0f);
}

}  // namespace
}  // namespace drevolt
