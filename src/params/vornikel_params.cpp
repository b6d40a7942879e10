/*
 * Defines the organ's host parameters with their names, ranges, texts and defaults, and lists,
 * saves and loads them. One sound record supplies many of the defaults, and literals or shared
 * constants supply the rest. organ_rows is the hub: list_parameters starts from it to give the
 * host its order, and the constructor walks it to connect the same parameters to organ_changes.
 * Saving and loading pass through the nested groups, where the "fx_" and "mod_" prefixes keep the
 * effects and the matrix apart.
 */
#include "src/params/vornikel_params.h"

#include <string>
#include <vector>

#include "drevolt/params/enum_param.h"
#include "drevolt/params/param_builders.h"
#include "drevolt/presets/factory_preset.h"
#include "drevolt/synthesis/busbar/vibrato.h"
#include "src/params/main_value_texts.h"

namespace vornikel {

namespace {

using framework::FloatParameter;
using framework::SmoothingKind;
using framework::ValueRange;

// Element n takes entry n - 1, so this order must match the sound's sliders: the first is named
// "Slider 16'" and starts at sliders[0].
constexpr std::array<std::string_view, 6> kSliderLabels = {"16'", "8'", "4'", "IV", "~", "M"};
constexpr std::array<std::string_view, 7> kTabLabels = {"Bass 16'",           "Strings 16' Flute 8'", "Oboe 8'",
                                                        "Trumpet 8'",         "Strings 8' Flute 4'",  "Piccolo 4'",
                                                        "Strings 4'"};
constexpr std::array<std::string_view, 5> kBoosterLabels = {"16'", "8'", "4'", "All Booster", "MTB On"};

// Starts at index 0, the preset whose sound also supplies the other defaults, so a new instance
// shows the preset it was filled from.
framework::EnumParameter preset_param() {
  std::vector<std::string> names;
  std::vector<std::string> ids;
  for (uint8_t i = 0; i < drevolt::FactoryPreset::count; ++i) {
    names.emplace_back(drevolt::FactoryPreset::name(i));
    ids.emplace_back(drevolt::FactoryPreset::id(i));
  }
  return framework::EnumParameter("Preset", 0, std::move(names), std::move(ids), framework::kFlagNonAutomatable);
}

// An unsmoothed organ control: the voicings smooth what they need themselves.
FloatParameter organ_param(std::string name, float default_value, ValueRange range, std::string unit,
                           framework::ValueToText text, framework::TextToValue parse = {}) {
  // An empty parser is passed on unless the caller gives one. Edge and Low Cut do, because their
  // texts can read "Off", which is not a number.
  return FloatParameter(std::move(name), default_value,
                        {.range = range, .unit = std::move(unit), .text = std::move(text), .parse = std::move(parse)});
}

}  // namespace

// Delegates so that the sound is fetched once and one reference serves every member; it stays
// valid until the delegated constructor has finished.
VornikelParams::VornikelParams() : VornikelParams(drevolt::FactoryPreset::sound(0)) {}

// Members are built in their declaration order in the header, whatever the order written here. The
// controls of both models take their defaults from init, not only those of the model it selects.
// The lambdas receive element numbers that start at 1, hence the n - 1. The matrix has no entry
// and is default-constructed, so its routes do not come from the sound.
VornikelParams::VornikelParams(const drevolt::Sound& init)
    : preset(preset_param()),
      model(drevolt::enum_param("Model", init.model, framework::kFlagNonAutomatable)),
      sliders(framework::make_elements<ContinentalSlider, 6>(
          [&init](size_t n) { return ContinentalSlider(kSliderLabels[n - 1], init.sliders[n - 1]); })),
      tabs(framework::make_elements<VoiceTab, 7>(
          [&init](size_t n) { return VoiceTab(kTabLabels[n - 1], init.tabs[n - 1]); })),
      mtbs(framework::make_elements<BoosterTab, 5>(
          [&init](size_t n) { return BoosterTab(kBoosterLabels[n - 1], init.mtbs[n - 1]); })),
      bass_level(drevolt::enum_param("Bass Level", init.bass_level)),
      vib_fast("Vibrato Fast", init.vibrato_fast),
      vib_heavy("Vibrato Heavy", init.vibrato_heavy),
      vib_on("Vibrato", init.vibrato_on),
      vib_rate(organ_param("Vibrato Rate", drevolt::kVibratoDefaultRateHz,
                           ValueRange::linear(drevolt::kVibratoMinRateHz, drevolt::kVibratoMaxRateHz), " Hz",
                           framework::rounded_text(1))),
      vib_depth(organ_param("Vibrato Depth", 6.8f, ValueRange::linear(0.0f, drevolt::kVibratoMaxDepthCents), " ct",
                            framework::rounded_text(1))),
      flute_hz(organ_param("Flute Corner", 150.0f, ValueRange::skewed(40.0f, 8000.0f, 0.5f), " Hz",
                           framework::rounded_text(0))),
      reed_tilt(organ_param("Reed Tilt", 0.66f, ValueRange::linear(0.0f, 1.0f), "", framework::rounded_text(2))),
      oct_tone(organ_param("Edge", 2.7f, ValueRange::skewed(0.0f, 64.0f, 0.25f), "", off_or_times_text(),
                           off_or_times_parse())),
      pulse(organ_param("Pulse Width", 0.49f, ValueRange::linear(0.05f, 0.95f), "", framework::rounded_text(2))),
      low_cut(organ_param("Low Cut", 105.0f, ValueRange::skewed(0.0f, 400.0f, 0.5f), " Hz", off_or_hz_text(),
                          off_or_hz_parse())),
      c_round(organ_param("Round Filter Scale", 0.52f, ValueRange::skewed(0.25f, 4.0f, 0.5f), " x",
                          framework::rounded_text(2))),
      c_sharp_shift(organ_param("Sharp Voices", 1.0f, ValueRange::skewed(0.5f, 2.0f, 1.0f), " x",
                                framework::rounded_text(2))),
      c_pulse(organ_param("Compact Pulse Width", 0.7f, ValueRange::linear(0.05f, 0.95f), "",
                          framework::rounded_text(2))),
      c_mtb_sharp(organ_param("Booster Sharpness", 0.0f, ValueRange::linear(0.0f, 1.0f), "",
                              framework::rounded_text(2))),
      octave("Octave", 0, framework::IntRange(-2, 2), framework::kFlagNonAutomatable),
      tuning(organ_param("Tuning", 440.0f, ValueRange::linear(415.0f, 466.0f), " Hz", framework::rounded_text(1))),
      click(drevolt::percent_param("Key Click", init.click)),
      gain(drevolt::gain_param(0.0f, 12.0f)),
      fx(init.fx, drevolt::FxSlotKinds{0, 1, 6, 2, 3, 4, 7, 5}),
      pedal_hold("Pedal Holds Notes", false) {
  // Runs in the body because organ_changes is declared after the parameters and exists only once
  // all members are built. The effects, the matrix and pedal_hold are left out, so moving one of
  // them does not move the count.
  for (const framework::ParameterRow& row : organ_rows()) row.ref.parameter().report_changes_to(organ_changes);
}

std::vector<framework::ParameterRow> VornikelParams::list_parameters() {
  std::vector<framework::ParameterRow> rows = organ_rows();
  framework::append_group(rows, fx.list_parameters(), "fx_", "Effects");
  framework::append_group(rows, matrix.list_parameters(), "mod_", "Mod matrix");
  rows.push_back({"pedal_hold", pedal_hold, ""});
  return rows;
}

// Serves both the host's list and the change reporting, so an organ parameter added here gets
// both, and one left out gets neither. With 2 leading rows, 6 sliders, 7 tabs, 5 boosters and 19
// single controls it returns 39 rows.
std::vector<framework::ParameterRow> VornikelParams::organ_rows() {
  std::vector<framework::ParameterRow> rows{{"preset", preset, ""}, {"model", model, ""}};
  framework::append_array(rows, sliders, "Continental sliders");
  framework::append_array(rows, tabs, "Compact voice tabs");
  framework::append_array(rows, mtbs, "Compact booster tabs");
  for (const auto& [id, ref] : std::initializer_list<std::pair<const char*, framework::ParameterRef>>{
           {"bass_level", bass_level}, {"vib_fast", vib_fast},   {"vib_heavy", vib_heavy},
           {"vib_on", vib_on},         {"vib_rate", vib_rate},   {"vib_depth", vib_depth},
           {"flute_hz", flute_hz},     {"reed_tilt", reed_tilt}, {"oct_tone", oct_tone},
           {"pulse", pulse},           {"low_cut", low_cut},     {"c_round", c_round},
           {"c_sharp_shift", c_sharp_shift}, {"c_pulse", c_pulse}, {"c_mtb_sharp", c_mtb_sharp},
           {"octave", octave},         {"tuning", tuning},       {"click", click},
           {"gain", gain}}) {
    rows.push_back({id, ref, ""});
  }
  return rows;
}

// The slider, tab and booster elements return no fields, so whatever is saved comes from the
// effects and the matrix. A slider's level, for one, is not written here.
framework::PersistedFields VornikelParams::save_fields() const {
  framework::PersistedFields fields;
  framework::append_array_fields(fields, sliders);
  framework::append_array_fields(fields, tabs);
  framework::append_array_fields(fields, mtbs);
  framework::append_group_fields(fields, fx.save_fields(), "fx_");
  framework::append_group_fields(fields, matrix.save_fields(), "mod_");
  return fields;
}

void VornikelParams::load_fields(const framework::PersistedFields& fields) {
  framework::log_unknown_fields(fields, kParamsLogTarget);
  framework::load_array_fields(sliders, fields);
  framework::load_array_fields(tabs, fields);
  framework::load_array_fields(mtbs, fields);
  // The prefixes must equal those in save_fields, or a group would not be handed its own saved
  // fields.
  fx.load_fields(framework::group_fields(fields, "fx_"));
  matrix.load_fields(framework::group_fields(fields, "mod_"));
}

}  // namespace vornikel
