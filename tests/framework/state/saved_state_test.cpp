/*
 * Saves parameter values and text fields to JSON with save_state, loads them with load_state, and
 * compares what the parameters hold afterwards. A load is all or nothing for malformed input:
 * expect_rejected requires unchanged values, no change callback and one warning. Unknown ids,
 * unknown enum texts and missing entries are milder and leave the rest of the state to be applied.
 * The fixture's params, services and change counter are shared by its helpers, and tests that need
 * a second set build it locally.
 */
#include "framework/state/saved_state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/framework/params/parameter_fixture.h"

namespace framework {
namespace {

using nlohmann::json;
using testing::LogCapture;
using testing::TestParams;
using testing::unknown_field;

class SavedStateTest : public ::testing::Test {
 protected:
  // Counts callbacks and not values: an accepted load must add one however many parameters it
  // sets, and a rejected one none.
  SavedStateTest() : services(params) {
    services.set_changed_callback([this] { ++changes; });
  }
  size_t index(std::string_view id) const { return *services.index_of_text_id(id); }
  // Bits are compared because float equality would let 0.0 pass for -0.0.
  std::vector<uint32_t> plain_bits() const {
    std::vector<uint32_t> bits;
    for (const ParameterRow& row : services.rows()) bits.push_back(std::bit_cast<uint32_t>(row.ref->plain()));
    return bits;
  }
  // A valid state with `params` as its "params" object.
  static std::string state_with(const json& params) {
    return json{{"version", "0.1.0"}, {"params", params}, {"fields", json::object()}}.dump();
  }
  // Expects a fixture whose note and change count are still the initial ones. A rejected load
  // leaves them so, which lets many texts be tried in a row.
  void expect_rejected(const std::string& text) {
    const std::vector<uint32_t> before = plain_bits();
    // Made anew for each text, so the single warning expected below belongs to this load alone.
    LogCapture log;
    EXPECT_FALSE(load_state(services, text));
    EXPECT_EQ(plain_bits(), before);
    // The note is saved under "fields" and is not among the parameter rows, so plain_bits does not
    // cover it.
    EXPECT_EQ(params.slot.note, "hello");
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(log.count(log::Level::Warn), 1u);
    EXPECT_EQ(log.lines.back().target, "framework::saved_state");
    EXPECT_NE(log.lines.back().message.find("state rejected"), std::string::npos);
  }

  TestParams params;
  ParameterServices services;
  int changes = 0;
};

TEST_F(SavedStateTest, SavesEveryValueSortedByIdWithItsTag) {
  params.gain.set_plain(0.4f);
  params.octave.set_plain(-1.0f);
  params.tabs[2].tab.set_plain(1.0f);
  params.slot.src.set_plain(2.0f);
  const std::string text = save_state(services, "0.1.0");
  const json document = json::parse(text);
  EXPECT_EQ(document["version"], "0.1.0");
  EXPECT_EQ(document["fields"], (json{{"mod_note", "hello"}}));
  const json& saved = document["params"];
  // The saved number has to be the exact value of the float, about 0.40000000596, and not the
  // double nearest to 0.4.
  EXPECT_EQ(saved["gain"]["f32"].get<double>(), static_cast<double>(0.4f));
  EXPECT_EQ(saved["octave"], (json{{"i32", -1}}));
  // The ids count from 1, so tabs[2] is saved as tab_3.
  EXPECT_EQ(saved["tab_3"], (json{{"bool", true}}));
  // An enum is stored by the text id of its choice, here the one at index 2, and not by the index.
  EXPECT_EQ(saved["mod_src"], (json{{"string", "ped_l"}}));
  EXPECT_EQ(saved["mod_amt"], (json{{"f32", 0.5}}));
  // Sorted by the bytes of the id.
  std::vector<std::string> ids;
  for (const auto& [id, value] : saved.items()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"gain", "hold", "mod_amt", "mod_src", "octave", "tab_1", "tab_2", "tab_3"}));
  // The parsed document sorts its keys by itself, so the list above would pass for any order in
  // the text. Looking at positions in the text shows the order that was written.
  EXPECT_LT(text.find("\"gain\""), text.find("\"hold\""));
}

TEST_F(SavedStateTest, RoundTripRestoresEveryValueBitForBit) {
  params.gain.set_normalized(0.123456789f);
  params.slot.amt.set_plain(-0.3333333f);
  params.octave.set_plain(2.0f);
  params.tabs[0].tab.set_plain(1.0f);
  params.slot.src.set_plain(0.0f);
  params.hold.set_plain(1.0f);
  params.slot.note = "changed";
  const std::string text = save_state(services, "0.1.0");

  // A second set with its own services starts from the defaults, so a value that was not saved or
  // not loaded differs from the changed one.
  TestParams fresh_params;
  ParameterServices fresh(fresh_params);
  int fresh_changes = 0;
  fresh.set_changed_callback([&] { ++fresh_changes; });
  ASSERT_TRUE(load_state(fresh, text));
  // Both sets are built from the same type, so row i is the same parameter in each.
  for (size_t i = 0; i < services.count(); ++i) {
    SCOPED_TRACE(services.rows()[i].id);
    EXPECT_EQ(std::bit_cast<uint32_t>(fresh.rows()[i].ref->plain()), std::bit_cast<uint32_t>(services.rows()[i].ref->plain()));
    EXPECT_EQ(std::bit_cast<uint32_t>(fresh.rows()[i].ref->normalized()),
              std::bit_cast<uint32_t>(services.rows()[i].ref->normalized()));
  }
  EXPECT_EQ(fresh_params.slot.note, "changed");
  // All the values and the field arrive as one change.
  EXPECT_EQ(fresh_changes, 1);
  // Saving again has to give the same text, so repeated saving and loading does not let values
  // drift.
  EXPECT_EQ(save_state(fresh, "0.1.0"), text);
}

TEST_F(SavedStateTest, LoadResetsSmoothersOnTheAudioThreadsNextStep) {
  params.slot.amt.set_sample_rate(1000.0f);
  params.slot.amt.smoothed_next();
  ASSERT_TRUE(load_state(services, state_with({{"mod_amt", {{"f32", -1.0}}}})));
  // The load leaves the smoothed value at the old 0.5. The next step then lands on -1.0 at once,
  // with no ramp in between.
  EXPECT_EQ(params.slot.amt.smoothed_value(), 0.5f);
  EXPECT_EQ(params.slot.amt.smoothed_next(), -1.0f);
}

TEST_F(SavedStateTest, ValuesOutsideTheRangeAreClamped) {
  // 1.0e39 is beyond the largest float, about 3.4e38, but is a valid double, so it must be clamped
  // to 4.0 and not refused.
  ASSERT_TRUE(load_state(services, state_with({{"gain", {{"f32", 1.0e39}}},
                                               {"octave", {{"i32", -9}}},
                                               {"mod_amt", {{"f32", -7}}},
                                               {"tab_1", {{"bool", true}}}})));
  EXPECT_EQ(params.gain.plain(), 4.0f);
  EXPECT_EQ(params.octave.value(), -2);
  EXPECT_EQ(params.slot.amt.plain(), -1.0f);
  EXPECT_TRUE(params.tabs[0].tab.value());
  // The largest unsigned 64-bit number would turn into -1, a valid octave, if it were cast to a
  // signed type. The expected 2 shows that it is clamped as a large number.
  ASSERT_TRUE(load_state(services, state_with({{"octave", {{"i32", 18446744073709551615ull}}}})));
  EXPECT_EQ(params.octave.value(), 2);
}

TEST_F(SavedStateTest, UnknownIdsAreSkipped) {
  LogCapture log;
  // The entry "weird" has no type tag, which would reject the state for a known id; for an unknown
  // id the value's form does not matter.
  ASSERT_TRUE(load_state(services, state_with({{"gone", {{"f32", 1.0}}}, {"weird", 3}, {"hold", {{"bool", true}}}})));
  EXPECT_TRUE(params.hold.value());
  EXPECT_EQ(log.count(log::Level::Warn), 0u);
  EXPECT_EQ(changes, 1);
}

TEST_F(SavedStateTest, UnknownEnumIdSkipsThatParameterWithAWarning) {
  LogCapture log;
  // A text that names no choice costs only this parameter, which keeps its 1, while a value of the
  // wrong JSON type rejects the whole state.
  ASSERT_TRUE(load_state(services, state_with({{"mod_src", {{"string", "lfo9"}}}, {"hold", {{"bool", true}}}})));
  EXPECT_EQ(params.slot.src.value(), 1);
  EXPECT_TRUE(params.hold.value());
  ASSERT_EQ(log.count(log::Level::Warn), 1u);
  EXPECT_NE(log.lines.back().message.find("mod_src"), std::string::npos);
}

TEST_F(SavedStateTest, MissingIdsKeepTheirValues) {
  params.octave.set_plain(1.0f);
  ASSERT_TRUE(load_state(services, state_with(json::object())));
  EXPECT_EQ(params.octave.value(), 1);
}

TEST_F(SavedStateTest, BadStatesAreRejectedWhole) {
  const std::string good = save_state(services, "0.1.0");
  struct Case {
    const char* what;
    std::string text;
  };
  // In "float as text" a good hold value stands beside the bad gain, and neither may be applied. A
  // number that would fit is still refused under the wrong tag, as in "float tagged i32". The
  // overflow row is raw text because 1e400 is too large for a double and could not be built as a
  // JSON number.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not JSON", "hello"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"a number", "42"},
      {"an array", "[]"},
      {"no version", json{{"params", json::object()}}.dump()},
      {"version not text", json{{"version", 1}, {"params", json::object()}}.dump()},
      {"no params", json{{"version", "0.1.0"}}.dump()},
      {"params an array", json{{"version", "0.1.0"}, {"params", json::array()}}.dump()},
      {"fields an array", json{{"version", "0.1.0"}, {"params", json::object()}, {"fields", json::array()}}.dump()},
      {"field not text", json{{"version", "0.1.0"}, {"params", json::object()}, {"fields", {{"a", 1}}}}.dump()},
      {"float as text", state_with({{"hold", {{"bool", true}}}, {"gain", {{"f32", "0.5"}}}})},
      {"float tagged i32", state_with({{"gain", {{"i32", 1}}}})},
      {"float untagged", state_with({{"gain", 0.5}})},
      {"two tags", state_with({{"gain", {{"f32", 0.5}, {"i32", 1}}}})},
      {"int as float", state_with({{"octave", {{"i32", 1.5}}}})},
      {"int as bool", state_with({{"octave", {{"i32", true}}}})},
      {"bool as number", state_with({{"hold", {{"bool", 1}}}})},
      {"enum as index", state_with({{"mod_src", {{"string", 2}}}})},
      {"enum tagged f32", state_with({{"mod_src", {{"f32", 2.0}}}})},
      {"number overflow", R"({"version": "0.1.0", "params": {"gain": {"f32": 1e400}}, "fields": {}})"},
      {"too long", std::string(kMaxStateBytes + 1, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_rejected(c.text);
  }
}

TEST_F(SavedStateTest, AStateOfExactlyTheLimitIsRead) {
  std::string text = state_with({{"hold", {{"bool", true}}}});
  // Trailing spaces are legal in JSON, so the padding reaches the limit without changing the
  // content.
  text.append(kMaxStateBytes - text.size(), ' ');
  ASSERT_EQ(text.size(), kMaxStateBytes);
  EXPECT_TRUE(load_state(services, text));
  EXPECT_TRUE(params.hold.value());
}

TEST_F(SavedStateTest, FieldsReachTheSetAndUnknownOnesAreLogged) {
  LogCapture log;
  ASSERT_TRUE(load_state(services, json{{"version", "0.1.0"},
                                        {"params", json::object()},
                                        {"fields", {{"mod_note", "x"}, {"odd_2", "y"}}}}
                                       .dump()));
  EXPECT_EQ(params.slot.note, "x");
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& line : log.lines) {
    // Keeps only the trace lines of the parameter sets themselves, so messages from other targets
    // do not disturb the comparison.
    if (line.level == log::Level::Trace && line.target.starts_with("test::")) lines.emplace_back(line.target, line.message);
  }
  // The main set logs both names as unknown, even mod_note, which the slot then takes. The name
  // odd_2 reaches a tab without its suffix and is logged there once more as odd.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"test::main", unknown_field("mod_note")}, {"test::main", unknown_field("odd_2")}, {"test::tab", unknown_field("odd")}};
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace framework
