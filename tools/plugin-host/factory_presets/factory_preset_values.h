#pragma once
// The values that apply one of Vornikel's factory presets, as a host would send them: the same
// changes the editor makes when the user picks the preset, the "preset" selection last.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// The preset named `name_or_number` (its display name, in any letter case, or its number 0 to 50)
// as parameter values in order; none, with `error` naming it, when no preset has that name or number.
std::optional<std::vector<ParameterValue>> factory_preset_values(std::string_view name_or_number, std::string& error);

}  // namespace plugin_host
