#pragma once
// The `--param <id>=<plain value>` settings of the render command, checked against the plug-in's
// own parameter list.
#include <optional>
#include <string>
#include <string_view>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// "<id>=<value>": the id is a parameter's id text (e.g. "fx_delay_on") or the number the host
// lists; the value is a plain number within the parameter's range. None, with `error` naming the
// id or the value, when the text is malformed, the id unknown or the value out of range.
std::optional<ParameterValue> parse_parameter_setting(std::string_view setting, const PluginInfo& info,
                                                      std::string& error);

}  // namespace plugin_host
