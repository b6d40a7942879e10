#include "tools/plugin-host/parameter_setting.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/params/parameter_id.h"

namespace plugin_host {
namespace {

const ParameterDescription* find_parameter(std::string_view id, const std::vector<ParameterDescription>& parameters) {
  uint32_t listed = 0;
  const auto [end, status] = std::from_chars(id.data(), id.data() + id.size(), listed);
  const bool is_number = status == std::errc() && end == id.data() + id.size();
  const uint32_t wanted = is_number ? listed : framework::numeric_parameter_id(id);
  for (const ParameterDescription& p : parameters) {
    if (p.id == wanted) return &p;
  }
  return nullptr;
}

std::optional<double> parse_plain(std::string_view text) {
  double value = 0.0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string range_text(const ParameterDescription& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%g..%g", p.min, p.max);
  return text;
}

// Why the "preset" parameter is not set: a preset's values are what make its sound, and the
// parameter only tells the editor which one was loaded last. Set alone it changes no sound, and a
// state saved after it would name a preset over a sound that is not the preset's. It is known by
// its numeric id, whichever plug-in lists it: the shared host does not know the product.
constexpr const char* kPresetNamesOnly = "the preset parameter only names the last preset loaded and changes no sound";

// As parse_parameter_value; `preset_refusal` is the error for the "preset" parameter.
std::optional<ParameterValue> read_value(std::string_view id, std::string_view value_text,
                                         const std::vector<ParameterDescription>& parameters,
                                         const std::string& preset_refusal, std::string& error) {
  const ParameterDescription* parameter = find_parameter(id, parameters);
  if (parameter == nullptr) {
    error = "no parameter \"" + std::string(id) + "\"";
    return std::nullopt;
  }
  if (parameter->id == framework::numeric_parameter_id("preset")) {
    error = preset_refusal;
    return std::nullopt;
  }
  const std::optional<double> plain = parse_plain(value_text);
  if (!plain || *plain < parameter->min || *plain > parameter->max) {
    error = "\"" + std::string(value_text) + "\" is not a value of \"" + std::string(id) + "\" (a number in " +
            range_text(*parameter) + ")";
    return std::nullopt;
  }
  return ParameterValue{parameter->id, *plain};
}

}  // namespace

std::optional<ParameterValue> parse_parameter_value(std::string_view id, std::string_view value_text,
                                                    const std::vector<ParameterDescription>& parameters,
                                                    std::string& error) {
  return read_value(id, value_text, parameters, std::string(id) + ": " + kPresetNamesOnly, error);
}

std::optional<ParameterValue> parse_parameter_setting(std::string_view setting, const PluginInfo& info,
                                                      std::string& error) {
  const size_t equals = setting.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    error = "--param \"" + std::string(setting) + "\" is not <id>=<value>";
    return std::nullopt;
  }
  const std::string_view id = setting.substr(0, equals);
  return read_value(id, setting.substr(equals + 1), info.parameters,
                    "--param " + std::string(id) + ": " + kPresetNamesOnly + "; --preset loads a preset", error);
}

}  // namespace plugin_host
