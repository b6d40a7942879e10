#pragma once
// The one-parameter element groups of the main set's three nested arrays.
#include <string_view>

#include "framework/params/parameter_set.h"

namespace vornikel {

// The log target of the main set and its elements.
inline constexpr const char* kParamsLogTarget = "vornikel::params";

// Continental slider n: "slider", "Slider {label}", Linear 0 to 8, one decimal.
class ContinentalSlider final : public framework::ParameterSet {
 public:
  ContinentalSlider(std::string_view label, float level);
  std::vector<framework::ParameterRow> list_parameters() override { return {{"slider", slider, ""}}; }
  framework::PersistedFields save_fields() const override { return {}; }
  void load_fields(const framework::PersistedFields& fields) override;

  framework::FloatParameter slider;
};

// Compact voice tab n: "tab", "Tab {label}".
class VoiceTab final : public framework::ParameterSet {
 public:
  VoiceTab(std::string_view label, bool on);
  std::vector<framework::ParameterRow> list_parameters() override { return {{"tab", tab, ""}}; }
  framework::PersistedFields save_fields() const override { return {}; }
  void load_fields(const framework::PersistedFields& fields) override;

  framework::BoolParameter tab;
};

// Compact booster tab n: "mtb", "Booster {label}".
class BoosterTab final : public framework::ParameterSet {
 public:
  BoosterTab(std::string_view label, bool on);
  std::vector<framework::ParameterRow> list_parameters() override { return {{"mtb", mtb, ""}}; }
  framework::PersistedFields save_fields() const override { return {}; }
  void load_fields(const framework::PersistedFields& fields) override;

  framework::BoolParameter mtb;
};

}  // namespace vornikel
