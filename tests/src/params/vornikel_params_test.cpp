/*
 * Pins down the parameter set as a host and a saved state see it: row order, names, ranges, flags,
 * value texts, and what loading does with fields it does not know. Each test gets fresh parameters
 * with the services built over them, and the fixture's helpers find a row by its text id, so many
 * tests are tables of ids and expected results. The field tests read the trace log to see which
 * names reached which loader. Where a value must survive unchanged, its float bits are compared.
 */
#include "src/params/vornikel_params.h"

#include <gtest/gtest.h>

#include <bit>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "framework/logging/logger.h"
#include "framework/params/parameter_id.h"
#include "framework/params/parameter_services.h"
#include "framework/state/saved_state.h"
#include "tests/support/text_round_trip.h"

namespace vornikel {
namespace {

using framework::ParameterKind;

class VornikelParamsTest : public ::testing::Test {
 protected:
  VornikelParamsTest() : services(params) {}
  // An unknown id fails the test but still returns row 0, so the helpers below can go on without
  // dereferencing an empty optional.
  size_t index(std::string_view id) const {
    const std::optional<size_t> i = services.index_of_text_id(id);
    EXPECT_TRUE(i) << id;
    return i.value_or(0);
  }
  framework::ParameterInfo info(std::string_view id) const { return *services.info(index(id)); }
  // The final true asks for the unit after the number, as in "105 Hz"; with false the text is just
  // "105".
  std::string text(std::string_view id, double plain) const { return *services.value_text(index(id), plain, true); }

  // Has to stand before services, which is built from it: members are constructed in this order
  // and destroyed in reverse.
  VornikelParams params;
  framework::ParameterServices services;
};

// Collects the trace lines of load_fields while it lives.
class FieldLog {
 public:
  // The sink holds a pointer to this object, so a log must stay where it was built, and two living
  // at once would replace each other's sink.
  FieldLog() {
    framework::log::set_test_sink([this](framework::log::Level level, std::string_view target, std::string_view message) {
      if (level == framework::log::Level::Trace && message.starts_with("Unknown serialized field name: ")) {
        // 31 is the length of the prefix tested above. What follows, up to " (", is the field
        // name: a message going on with "foo_1 (" gives "foo_1". The target is kept too, since it
        // tells which loader wrote the line.
        lines.emplace_back(std::string(target), std::string(message.substr(31, message.find(" (") - 31)));
      }
    });
  }
  // Runs before lines is destroyed, so no message can reach a dead vector.
  ~FieldLog() { framework::log::set_test_sink({}); }
  std::vector<std::pair<std::string, std::string>> lines;
};

TEST_F(VornikelParamsTest, ListsEveryRowInTheHostsOrder) {
  // Rows are compared by position, so a parameter inserted in the middle fails here at the first
  // row it displaces.
  const std::vector<std::string> head = {
      "preset",     "model",     "slider_1",  "slider_2",  "slider_3",      "slider_4",  "slider_5",
      "slider_6",   "tab_1",     "tab_2",     "tab_3",     "tab_4",         "tab_5",     "tab_6",
      "tab_7",      "mtb_1",     "mtb_2",     "mtb_3",     "mtb_4",         "mtb_5",     "bass_level",
      "vib_fast",   "vib_heavy", "vib_on",    "vib_rate",  "vib_depth",     "flute_hz",  "reed_tilt",
      "oct_tone",   "pulse",     "low_cut",   "c_round",   "c_sharp_shift", "c_pulse",   "c_mtb_sharp",
      "octave",     "tuning",    "click",     "gain"};
  const std::vector<std::string> tail = {
      "mod_src_1",  "mod_dst_1", "mod_amt_1", "mod_via_1", "mod_flip_1", "mod_byp_1", "mod_src_2",
      "mod_dst_2",  "mod_amt_2", "mod_via_2", "mod_flip_2", "mod_byp_2", "pedal_hold"};
  constexpr size_t kEffectRows = 94;
  const std::vector<framework::ParameterRow>& rows = services.rows();
  // 39 head rows, 94 effect rows and 13 tail rows make 146. The check is an ASSERT because the
  // loops below index rows without a bounds check.
  ASSERT_EQ(rows.size(), head.size() + kEffectRows + tail.size());
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(rows[i].id, head[i]) << "row " << i + 1;
  // For the effect rows only the prefix and the number are checked, not their order.
  for (size_t i = 0; i < kEffectRows; ++i) EXPECT_TRUE(rows[head.size() + i].id.starts_with("fx_")) << rows[head.size() + i].id;
  for (size_t i = 0; i < tail.size(); ++i) EXPECT_EQ(rows[head.size() + kEffectRows + i].id, tail[i]);

  std::array<int, 4> kinds{};
  // The kind's numeric value is the index, so the expected numbers stand in the order of the enum.
  // They add up to the same 146 rows: 72 + 26 + 29 + 19.
  for (const framework::ParameterRow& row : rows) ++kinds[static_cast<size_t>(row.ref.kind())];
  EXPECT_EQ(kinds, (std::array<int, 4>{72, 26, 29, 19}));  // float, int, bool, enum
}

TEST_F(VornikelParamsTest, GroupPathsFollowTheNesting) {
  // A parameter outside any group has an empty path. Array groups end in a number counted from 1,
  // and nested groups are joined with a slash, so the slot at index 1 gives "Mod matrix/Mod slot
  // 2".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"preset", ""},
      {"slider_1", "Continental sliders 1"},
      {"slider_6", "Continental sliders 6"},
      {"tab_7", "Compact voice tabs 7"},
      {"mtb_1", "Compact booster tabs 1"},
      {"gain", ""},
      {"mod_src_1", "Mod matrix/Mod slot 1"},
      {"mod_amt_2", "Mod matrix/Mod slot 2"},
      {"pedal_hold", ""}};
  for (const auto& [id, group] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(info(id).module, group);
  }
}

TEST_F(VornikelParamsTest, NamesAndKinds) {
  struct Case {
    const char* id;
    const char* name;
    ParameterKind kind;
  };
  // The shown name is separate from the id: oct_tone appears as "Edge". Saved states use the id as
  // key, so a changed name leaves them readable while a changed id does not.
  const std::vector<Case> cases = {
      {"preset", "Preset", ParameterKind::Enum},
      {"model", "Model", ParameterKind::Enum},
      {"slider_1", "Slider 16'", ParameterKind::Float},
      {"slider_5", "Slider ~", ParameterKind::Float},
      {"slider_6", "Slider M", ParameterKind::Float},
      {"tab_1", "Tab Bass 16'", ParameterKind::Bool},
      {"tab_2", "Tab Strings 16' Flute 8'", ParameterKind::Bool},
      {"tab_7", "Tab Strings 4'", ParameterKind::Bool},
      {"mtb_4", "Booster All Booster", ParameterKind::Bool},
      {"mtb_5", "Booster MTB On", ParameterKind::Bool},
      {"bass_level", "Bass Level", ParameterKind::Enum},
      {"vib_on", "Vibrato", ParameterKind::Bool},
      {"vib_depth", "Vibrato Depth", ParameterKind::Float},
      {"flute_hz", "Flute Corner", ParameterKind::Float},
      {"oct_tone", "Edge", ParameterKind::Float},
      {"c_round", "Round Filter Scale", ParameterKind::Float},
      {"c_sharp_shift", "Sharp Voices", ParameterKind::Float},
      {"c_mtb_sharp", "Booster Sharpness", ParameterKind::Float},
      {"octave", "Octave", ParameterKind::Int},
      {"click", "Key Click", ParameterKind::Float},
      {"gain", "Gain", ParameterKind::Float},
      {"mod_src_1", "Mod 1 Src", ParameterKind::Enum},
      {"mod_amt_2", "Mod 2 Amt", ParameterKind::Float},
      {"mod_byp_2", "Mod 2 Bypass", ParameterKind::Bool},
      {"pedal_hold", "Pedal Holds Notes", ParameterKind::Bool}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(info(c.id).name, c.name);
    EXPECT_EQ(info(c.id).kind, c.kind);
  }
}

TEST_F(VornikelParamsTest, RangesDefaultsAndUnits) {
  struct Case {
    const char* id;
    double min, max, default_plain;
    const char* unit;
    uint32_t steps;
  };
  // The last column is 0 for a continuous parameter and otherwise the number of steps, one less
  // than the number of values: octave has five values from -2 to 2 and so 4 steps. Units bring
  // their own leading space. The range of gain is a linear factor although its unit is dB:
  // 3.981072 is 10^(12/20), or 12 dB.
  const std::vector<Case> cases = {
      {"preset", 0, 50, 0, "", 50},           {"model", 0, 1, 0, "", 1},
      {"slider_2", 0, 8, 8, "", 0},           {"bass_level", 0, 2, 2, "", 2},
      {"vib_rate", 0.5, 12, 4.5, " Hz", 0},   {"vib_depth", 0, 100, 6.8, " ct", 0},
      {"flute_hz", 40, 8000, 150, " Hz", 0},  {"reed_tilt", 0, 1, 0.66, "", 0},
      {"oct_tone", 0, 64, 2.7, "", 0},        {"pulse", 0.05, 0.95, 0.49, "", 0},
      {"low_cut", 0, 400, 105, " Hz", 0},     {"c_round", 0.25, 4, 0.52, " x", 0},
      {"c_sharp_shift", 0.5, 2, 1, " x", 0},  {"c_pulse", 0.05, 0.95, 0.7, "", 0},
      {"c_mtb_sharp", 0, 1, 0, "", 0},        {"octave", -2, 2, 0, "", 4},
      {"tuning", 415, 466, 440, " Hz", 0},    {"click", 0, 1, 0.4, "", 0},
      {"gain", 0.001, 3.981072, 1, " dB", 0}, {"mod_src_1", 0, 12, 12, "", 12},
      {"mod_dst_1", 0, 25, 1, "", 25},        {"mod_amt_1", -1, 1, 1, "", 0},
      {"mod_via_2", 0, 13, 0, "", 13},        {"mod_src_2", 0, 12, 6, "", 12},
      {"mod_amt_2", -1, 1, 0.5, "", 0},       {"pedal_hold", 0, 1, 0, "", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const framework::ParameterInfo i = info(c.id);
    EXPECT_NEAR(i.min, c.min, 1e-6);
    EXPECT_NEAR(i.max, c.max, 1e-5);
    EXPECT_NEAR(i.default_plain, c.default_plain, 1e-6);
    EXPECT_EQ(i.unit, c.unit);
    EXPECT_EQ(i.step_count, c.steps);
  }
}

TEST_F(VornikelParamsTest, OnlyPresetModelAndOctaveAreNonAutomatable) {
  for (size_t i = 0; i < services.count(); ++i) {
    const framework::ParameterInfo p = *services.info(i);
    SCOPED_TRACE(p.text_id);
    if (p.text_id.starts_with("fx_")) continue;  // the effect set's own flags are its tests'
    const bool fixed = p.text_id == "preset" || p.text_id == "model" || p.text_id == "octave";
    // Compares the whole flag word, so an additional flag on one of these rows fails as well.
    EXPECT_EQ(p.flags, fixed ? framework::kFlagNonAutomatable : 0u);
  }
}

TEST_F(VornikelParamsTest, SmoothingOfClickGainAndAmounts) {
  using Shape = framework::SmoothingKind::Shape;
  EXPECT_EQ(params.click.smoothing().shape, Shape::Linear);
  EXPECT_EQ(params.click.smoothing().time_ms, 20.0f);
  EXPECT_EQ(params.gain.smoothing().shape, Shape::Logarithmic);
  EXPECT_EQ(params.gain.smoothing().time_ms, 50.0f);
  EXPECT_EQ(params.matrix.slots[1].amt.smoothing().shape, Shape::Linear);
  // These five take a new value without a ramp. The first slider stands in for all six, as the
  // second slot's amount above does for both slots.
  for (const framework::FloatParameter* p : {&params.vib_rate, &params.flute_hz, &params.low_cut, &params.tuning,
                                              &params.sliders[0].slider}) {
    SCOPED_TRACE(p->name());
    EXPECT_EQ(p->smoothing().shape, Shape::None);
  }
}

TEST_F(VornikelParamsTest, AFreshInstanceHoldsTheInitSound) {
  std::vector<float> sliders;
  for (const ContinentalSlider& s : params.sliders) sliders.push_back(s.slider.plain());
  // Ids count from 1 and arrays from 0: the two values of 8 belong to slider_2 and slider_6, and
  // the tabs that are on below are tab_2 and tab_4.
  EXPECT_EQ(sliders, (std::vector<float>{0, 8, 0, 0, 0, 8}));
  std::vector<bool> tabs;
  for (const VoiceTab& t : params.tabs) tabs.push_back(t.tab.value());
  EXPECT_EQ(tabs, (std::vector<bool>{false, true, false, true, false, false, false}));
  for (const BoosterTab& b : params.mtbs) EXPECT_FALSE(b.mtb.value());
  EXPECT_EQ(text("bass_level", params.bass_level.plain()), "F");
  EXPECT_EQ(text("model", params.model.plain()), "Continental");
  // No preset has been applied at this point. The text already says "Init", so the parameters' own
  // defaults have to agree with that sound.
  EXPECT_EQ(text("preset", params.preset.plain()), "Init");
  EXPECT_FLOAT_EQ(params.click.plain(), 0.4f);
  EXPECT_FALSE(params.vib_on.value());
  EXPECT_FALSE(params.pedal_hold.value());
  EXPECT_EQ(text("mod_src_1", params.matrix.slots[0].src.plain()), "Pedal latch");
  EXPECT_EQ(text("mod_dst_1", params.matrix.slots[0].dst.plain()), "FxRotarySpeed");
  EXPECT_EQ(text("mod_via_1", params.matrix.slots[0].via.plain()), "\u2014");
  EXPECT_EQ(text("mod_src_2", params.matrix.slots[1].src.plain()), "Mod wheel");
  EXPECT_EQ(text("mod_dst_2", params.matrix.slots[1].dst.plain()), "None");
  EXPECT_EQ(params.preset_applied.load(), 0);
}

TEST_F(VornikelParamsTest, ValueTextsAtTheEdges) {
  // Each value is the plain one, before formatting. For gain that is the linear factor: 0.001
  // shows as 20 * log10(0.001) = -60 dB, and 1.0 as 0 dB. The pairs 0.04 and 0.05, and 19.9 and
  // 20, sit on both sides of the switch to "Off".
  const std::vector<std::tuple<const char*, double, const char*>> cases = {
      {"oct_tone", 0.04, "Off"},     {"oct_tone", 0.05, "0.1x"},   {"oct_tone", 64, "64.0x"},
      {"oct_tone", 2.7, "2.7x"},     {"low_cut", 19.9, "Off"},     {"low_cut", 20, "20 Hz"},
      {"low_cut", 105, "105 Hz"},    {"gain", 1.0, "0.00 dB"},     {"gain", 3.981072, "12.00 dB"},
      {"gain", 0.001, "-60.00 dB"},  {"vib_rate", 4.5, "4.5 Hz"},  {"vib_depth", 6.8, "6.8 ct"},
      {"flute_hz", 150, "150 Hz"},   {"c_round", 0.52, "0.52 x"},  {"tuning", 440, "440.0 Hz"},
      {"slider_1", 8, "8.0"},        {"click", 0.4, "0.40"},       {"octave", -2, "-2"},
      {"tab_2", 1, "On"},            {"tab_1", 0, "Off"},          {"mod_amt_1", -0.25, "-0.25"}};
  for (const auto& [id, plain, expected] : cases) {
    SCOPED_TRACE(std::string(id) + " " + std::to_string(plain));
    EXPECT_EQ(text(id, plain), expected);
  }
  // Takes the expected text from the preset table itself, so renaming the last preset does not
  // break this test.
  EXPECT_EQ(text("preset", 50), drevolt::FactoryPreset::name(50));
  // Without the unit the number keeps its decimals and its conversion: gain still reads in
  // decibels, not as the factor 1.0.
  EXPECT_EQ(*services.value_text(index("gain"), 1.0, false), "0.00");
  EXPECT_EQ(*services.value_text(index("low_cut"), 105, false), "105");
}

TEST_F(VornikelParamsTest, SharpVoicesMapsLikeALinearRange) {
  // Halfway between 0.5 and 2 is 0.5 + 0.5 * 1.5 = 1.25. A range with equal ratios would give 1
  // here, which is the parameter's default.
  EXPECT_EQ(*services.normalized_to_plain(index("c_sharp_shift"), 0.5), 1.25);
}

TEST_F(VornikelParamsTest, EveryValueTextParsesBackToTheSameValue) {
  for (size_t i = 0; i < services.count(); ++i) {
    const framework::ParameterInfo p = *services.info(i);
    // The points crowd towards both ends, where special texts such as "Off" and the range limits
    // apply; 0.731 is no round fraction of a range.
    for (double n : {0.0, 0.001, 0.02, 0.25, 0.5, 0.731, 0.999, 1.0}) {
      const double plain = *services.normalized_to_plain(i, n);
      const std::string shown = *services.value_text(i, plain, true);
      SCOPED_TRACE(std::string(p.text_id) + " shows " + shown);
      // The helper is given the shown text, not the plain value, so digits lost in formatting do
      // not count as a fault. It returns a description instead of a bool, which lets a failure
      // print its cause.
      EXPECT_EQ(test_support::text_round_trip_fault(services, i, shown), "");
    }
  }
}

TEST_F(VornikelParamsTest, NumericIdsAreUnique) {
  std::vector<std::string_view> ids;
  // The search works from the text ids alone, so adding or renaming a row is enough to cause a
  // collision.
  for (const framework::ParameterRow& row : services.rows()) ids.push_back(row.id);
  EXPECT_EQ(framework::find_numeric_id_collision(ids), std::nullopt);
}

TEST_F(VornikelParamsTest, SaveFieldsIsEmpty) { EXPECT_TRUE(params.save_fields().empty()); }

TEST_F(VornikelParamsTest, LoadFieldsOfAnEmptyMapLogsNothing) {
  FieldLog log;
  params.load_fields({});
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(VornikelParamsTest, LoadFieldsRoutesAnElementSuffixToEveryArray) {
  FieldLog log;
  // The first line carries the full name. The three "foo" lines are from the slider, tab and
  // booster arrays, which each see the name with the element suffix cut off, so one unknown field
  // is logged four times.
  params.load_fields({{"foo_1", "1"}});
  const std::vector<std::pair<std::string, std::string>> expected = {{"vornikel::params", "foo_1"},
                                                                      {"vornikel::params", "foo"},
                                                                      {"vornikel::params", "foo"},
                                                                      {"vornikel::params", "foo"}};
  EXPECT_EQ(log.lines, expected);
}

TEST_F(VornikelParamsTest, LoadFieldsRoutesTheMatrixPrefixAndItsSlots) {
  // Snapshot of all values as raw bits, taken before the load. Comparing bits also tells 0.0 from
  // -0.0.
  const std::vector<uint32_t> before = [this] {
    std::vector<uint32_t> bits;
    for (const auto& row : services.rows()) bits.push_back(std::bit_cast<uint32_t>(row.ref->plain()));
    return bits;
  }();
  FieldLog log;
  // The name fits two routes. The three arrays cut the suffix and see "mod_x", while the matrix
  // cuts the "mod_" prefix and sees "x_2", which its slot then receives as "x".
  params.load_fields({{"mod_x_2", "1"}});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"vornikel::params", "mod_x_2"}, {"vornikel::params", "mod_x"},       {"vornikel::params", "mod_x"},
      {"vornikel::params", "mod_x"},   {"drevolt::params::matrix", "x_2"}, {"drevolt::params::matrix", "x"}};
  EXPECT_EQ(log.lines, expected);
  // An unknown field may only leave a trace line: no parameter value changes.
  for (size_t i = 0; i < services.count(); ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(services.rows()[i].ref->plain()), before[i]) << services.rows()[i].id;
  }
}

TEST_F(VornikelParamsTest, SavedStateRoundTripsBitForBit) {
  // Gives values from 0.37 to 0.37 + 0.011 * 49 = 0.909, inside the normalized range and different
  // from row to row. Row 1, the model, gets 0.381 and lands on the first of its two values, which
  // is why "continental" is expected below.
  for (size_t i = 0; i < services.count(); ++i) services.set_normalized(i, 0.37 + 0.011 * static_cast<double>(i % 50));
  const std::string state = framework::save_state(services, "0.1.0");
  const nlohmann::json document = nlohmann::json::parse(state);
  EXPECT_EQ(document["fields"], nlohmann::json::object());
  // Each value sits in an object whose key names its type. An enum is stored as a string of its
  // own, neither its index nor the displayed "Continental"; an int is stored under "i32" as a JSON
  // integer.
  EXPECT_EQ(document["params"]["model"], (nlohmann::json{{"string", "continental"}}));
  EXPECT_TRUE(document["params"]["mod_via_1"]["string"].is_string());
  EXPECT_TRUE(document["params"]["octave"]["i32"].is_number_integer());

  // A second instance starts from the defaults, so a parameter the state left out would show up as
  // a difference.
  VornikelParams fresh_params;
  framework::ParameterServices fresh(fresh_params);
  ASSERT_TRUE(framework::load_state(fresh, state));
  for (size_t i = 0; i < services.count(); ++i) {
    SCOPED_TRACE(services.rows()[i].id);
    // A near comparison would hide digits lost between float and text, so the bits have to match.
    EXPECT_EQ(std::bit_cast<uint32_t>(fresh.rows()[i].ref->plain()), std::bit_cast<uint32_t>(services.rows()[i].ref->plain()));
  }
}

TEST_F(VornikelParamsTest, FieldsInALoadedStateReachLoadFields) {
  FieldLog log;
  // A state with no parameters still loads; the fields are handed on regardless.
  ASSERT_TRUE(framework::load_state(services, R"({"version": "0.1.0", "params": {}, "fields": {"foo_1": "x"}})"));
  // The same four lines that a direct load_fields call gives for "foo_1".
  EXPECT_EQ(log.lines.size(), 4u);
}

}  // namespace
}  // namespace vornikel
