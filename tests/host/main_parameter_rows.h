#pragma once
// What a host must see of the main and matrix parameters: the list order and a table of
// representative rows, shared by the CLAP and the VST3 host tests.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/params/parameter_id.h"

namespace plugin_host::testing {

enum class Kind { Float, Int, Bool, Enum };

struct ExpectedRow {
  const char* id;
  const char* name;
  const char* group;
  Kind kind;
  double min;
  double max;
  double default_plain;
  const char* unit;          // as the parameter appends it, leading blank included
  const char* default_text;  // without the unit
  bool automatable;
};

// The 52 main and matrix ids in the host's order; the effect rows come between "gain" and the
// matrix.
inline std::vector<std::string> main_and_matrix_ids() {
  std::vector<std::string> ids{"preset", "model"};
  for (int n = 1; n <= 6; ++n) ids.push_back("slider_" + std::to_string(n));
  for (int n = 1; n <= 7; ++n) ids.push_back("tab_" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) ids.push_back("mtb_" + std::to_string(n));
  for (const char* id : {"bass_level", "vib_fast", "vib_heavy", "vib_on", "vib_rate", "vib_depth", "flute_hz",
                         "reed_tilt", "oct_tone", "pulse", "low_cut", "c_round", "c_sharp_shift", "c_pulse",
                         "c_mtb_sharp", "octave", "tuning", "click", "gain"}) {
    ids.push_back(id);
  }
  for (int n = 1; n <= 2; ++n) {
    for (const char* field : {"src", "dst", "amt", "via", "flip", "byp"}) {
      ids.push_back("mod_" + std::string(field) + "_" + std::to_string(n));
    }
  }
  ids.push_back("pedal_hold");
  return ids;
}

// The main and matrix rows of a host's list of numeric ids, found by their hashed id: each one's
// index in the list, in the order above. An id that is missing gives no index.
inline std::vector<std::optional<size_t>> main_and_matrix_indices(const std::vector<uint32_t>& listed) {
  std::vector<std::optional<size_t>> indices;
  for (const std::string& id : main_and_matrix_ids()) {
    const auto it = std::find(listed.begin(), listed.end(), framework::numeric_parameter_id(id));
    indices.push_back(it == listed.end() ? std::nullopt : std::optional<size_t>(it - listed.begin()));
  }
  return indices;
}

// The gain's maximum, +12 dB as a linear factor.
inline constexpr double kGainMax = 3.981072;

inline const std::vector<ExpectedRow>& representative_rows() {
  static const std::vector<ExpectedRow> rows{
      {"preset", "Preset", "", Kind::Enum, 0, 50, 0, "", "Init", false},
      {"model", "Model", "", Kind::Enum, 0, 1, 0, "", "Continental", false},
      {"slider_1", "Slider 16'", "Continental sliders 1", Kind::Float, 0, 8, 0, "", "0.0", true},
      {"slider_6", "Slider M", "Continental sliders 6", Kind::Float, 0, 8, 8, "", "8.0", true},
      {"tab_2", "Tab Strings 16' Flute 8'", "Compact voice tabs 2", Kind::Bool, 0, 1, 1, "", "On", true},
      {"mtb_5", "Booster MTB On", "Compact booster tabs 5", Kind::Bool, 0, 1, 0, "", "Off", true},
      {"bass_level", "Bass Level", "", Kind::Enum, 0, 2, 2, "", "F", true},
      {"vib_rate", "Vibrato Rate", "", Kind::Float, 0.5, 12, 4.5, " Hz", "4.5", true},
      {"vib_depth", "Vibrato Depth", "", Kind::Float, 0, 100, 6.8, " ct", "6.8", true},
      {"flute_hz", "Flute Corner", "", Kind::Float, 40, 8000, 150, " Hz", "150", true},
      {"oct_tone", "Edge", "", Kind::Float, 0, 64, 2.7, "", "2.7x", true},
      {"low_cut", "Low Cut", "", Kind::Float, 0, 400, 105, " Hz", "105", true},
      {"c_round", "Round Filter Scale", "", Kind::Float, 0.25, 4, 0.52, " x", "0.52", true},
      {"c_sharp_shift", "Sharp Voices", "", Kind::Float, 0.5, 2, 1.0, " x", "1.00", true},
      {"octave", "Octave", "", Kind::Int, -2, 2, 0, "", "0", false},
      {"tuning", "Tuning", "", Kind::Float, 415, 466, 440, " Hz", "440.0", true},
      {"click", "Key Click", "", Kind::Float, 0, 1, 0.4, "", "0.40", true},
      {"gain", "Gain", "", Kind::Float, 0.001, kGainMax, 1.0, " dB", "0.00", true},
      {"mod_src_1", "Mod 1 Src", "Mod matrix/Mod slot 1", Kind::Enum, 0, 12, 12, "", "Pedal latch", true},
      {"mod_dst_1", "Mod 1 Dst", "Mod matrix/Mod slot 1", Kind::Enum, 0, 25, 1, "", "FxRotarySpeed", true},
      {"mod_amt_2", "Mod 2 Amt", "Mod matrix/Mod slot 2", Kind::Float, -1, 1, 0.5, "", "0.50", true},
      {"mod_via_2", "Mod 2 Via", "Mod matrix/Mod slot 2", Kind::Enum, 0, 13, 0, "", "\u2014", true},
      {"mod_byp_2", "Mod 2 Bypass", "Mod matrix/Mod slot 2", Kind::Bool, 0, 1, 0, "", "Off", true},
      {"pedal_hold", "Pedal Holds Notes", "", Kind::Bool, 0, 1, 0, "", "Off", true},
  };
  return rows;
}

// The "Off" texts and their neighbours: plain value and the text without the unit.
struct ExpectedText {
  const char* id;
  double plain;
  const char* text;
  const char* unit;
};

inline const std::vector<ExpectedText>& edge_texts() {
  static const std::vector<ExpectedText> texts{
      {"oct_tone", 0.04, "Off", ""}, {"oct_tone", 0.05, "0.1x", ""}, {"oct_tone", 64, "64.0x", ""},
      {"low_cut", 19.9, "Off", " Hz"}, {"low_cut", 20, "20", " Hz"},  {"gain", kGainMax, "12.00", " dB"},
  };
  return texts;
}

// The host's text: the unit follows a text that shows a number, not a word such as "Off".
inline std::string text_with_unit(const std::string& text, const char* unit) {
  return text.find_first_of("0123456789") != std::string::npos ? text + unit : text;
}

}  // namespace plugin_host::testing
