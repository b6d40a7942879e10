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

}  // namespace

std::optional<ParameterValue> parse_parameter_value(std::string_view id, std::string_view value_text,
                                                    const std::vector<ParameterDescription>& parameters,
                                                    std::string& error) {
  const ParameterDescription* parameter = find_parameter(id, parameters);
  if (parameter == nullptr) {
    error = "no parameter \"" + std::string(id) + "\"";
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

std::optional<ParameterValue> parse_parameter_setting(std::string_view setting, const PluginInfo& info,
                                                      std::string& error) {
  const size_t equals = setting.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    error = "--param \"" + std::string(setting) + "\" is not <id>=<value>";
    return std::nullopt;
  }
  return parse_parameter_value(setting.substr(0, equals), setting.substr(equals + 1), info.parameters, error);
}

}  // namespace plugin_host
