#pragma once
// The `--param <id>=<plain value>` settings of the render command and the gui command's `set`,
// checked against the plug-in's own parameter list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// The parameter `id` names (its id text, e.g. "fx_delay_on", or the number the host lists) at the
// plain value `value_text`, a number within its range. None, with `error` naming the id or the
// value, when the id is unknown, names the "preset" parameter (which only names the last preset
// loaded), or the value is not one of the parameter's.
std::optional<ParameterValue> parse_parameter_value(std::string_view id, std::string_view value_text,
                                                    const std::vector<ParameterDescription>& parameters,
                                                    std::string& error);

// "<id>=<value>", each as parse_parameter_value takes them. None, with `error` naming the id or
// the value, when the text is malformed, the id unknown or "preset" (pointing at --preset), or the
// value out of range.
std::optional<ParameterValue> parse_parameter_setting(std::string_view setting, const PluginInfo& info,
                                                      std::string& error);

}  // namespace plugin_host
