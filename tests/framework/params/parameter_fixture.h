#pragma once
// A small parameter tree with every kind, a nested array and a nested group, and a log capture.
#include <array>
#include <string>
#include <vector>

#include "framework/logging/logger.h"
#include "framework/params/parameter_set.h"

namespace framework::testing {

struct LogLine {
  log::Level level;
  std::string target;
  std::string message;
};

// Collects every log line while it lives.
class LogCapture {
 public:
  LogCapture() {
    log::set_test_sink([this](log::Level level, std::string_view target, std::string_view message) {
      lines.push_back({level, std::string(target), std::string(message)});
    });
  }
  ~LogCapture() { log::set_test_sink({}); }
  size_t count(log::Level level) const {
    size_t n = 0;
    for (const LogLine& line : lines) n += line.level == level;
    return n;
  }
  std::vector<LogLine> lines;
};

inline std::string unknown_field(std::string_view key) {
  return "Unknown serialized field name: " + std::string(key) +
         " (this may not be accurate when using nested param structs)";
}

// One element of a nested array: a single bool "tab".
class TabElement final : public ParameterSet {
 public:
  explicit TabElement(bool on) : tab("Tab", on) {}
  std::vector<ParameterRow> list_parameters() override { return {{"tab", tab, ""}}; }
  PersistedFields save_fields() const override { return {}; }
  void load_fields(const PersistedFields& fields) override { log_unknown_fields(fields, "test::tab"); }
  BoolParameter tab;
};

// A nested group: a float "amt" and an enum "src", with one persisted field "note".
class SlotGroup final : public ParameterSet {
 public:
  SlotGroup()
      : amt("Amount", 0.5f, {.range = ValueRange::linear(-1.0f, 1.0f), .smoothing = SmoothingKind::linear(20.0f)}),
        src("Source", 1, {"Env 1", "LFO 1", "Pedal latch"}, {"env1", "lfo1", "ped_l"}) {}
  std::vector<ParameterRow> list_parameters() override { return {{"amt", amt, ""}, {"src", src, ""}}; }
  PersistedFields save_fields() const override { return {{"note", note}}; }
  void load_fields(const PersistedFields& fields) override {
    PersistedFields unknown;
    for (const auto& [key, value] : fields) {
      if (key == "note") {
        note = value;
      } else {
        unknown.emplace(key, value);
      }
    }
    log_unknown_fields(unknown, "test::slot");
  }
  FloatParameter amt;
  EnumParameter src;
  std::string note = "hello";
};

// The tree: "gain" (skewed float with unit), "octave" (int), tabs "tab_1".."tab_3" in "Tabs n",
// the group "mod_" in "Matrix", and "hold" (bool) last.
class TestParams final : public ParameterSet {
 public:
  TestParams()
      : gain("Gain", 1.0f,
             {.range = ValueRange::skewed(0.0f, 4.0f, 0.5f),
              .smoothing = SmoothingKind::logarithmic(50.0f),
              .unit = " dB",
              .text = rounded_text(3)}),
        octave("Octave", 0, IntRange(-2, 2), kFlagNonAutomatable),
        tabs{TabElement(false), TabElement(true), TabElement(false)},
        hold("Hold", false) {}

  std::vector<ParameterRow> list_parameters() override {
    std::vector<ParameterRow> rows{{"gain", gain, ""}, {"octave", octave, ""}};
    append_array(rows, tabs, "Tabs");
    append_group(rows, slot.list_parameters(), "mod_", "Matrix");
    rows.push_back({"hold", hold, ""});
    return rows;
  }
  PersistedFields save_fields() const override {
    PersistedFields fields;
    append_array_fields(fields, tabs);
    append_group_fields(fields, slot.save_fields(), "mod_");
    return fields;
  }
  void load_fields(const PersistedFields& fields) override {
    log_unknown_fields(fields, "test::main");
    load_array_fields(tabs, fields);
    slot.load_fields(group_fields(fields, "mod_"));
  }

  FloatParameter gain;
  IntParameter octave;
  std::array<TabElement, 3> tabs;
  SlotGroup slot;
  BoolParameter hold;
};

}  // namespace framework::testing
