#pragma once
#include <string>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// The plug-in's identity and ports as the host prints them, one "key: value" per line.
std::string describe(const PluginInfo& info);
// The parameters, one line each: id, name, group, range, default with its text, flags.
std::string describe_parameters(const PluginInfo& info);

}  // namespace plugin_host
