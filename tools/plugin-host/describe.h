#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// The plug-in's identity and ports as the host prints them, one "key: value" per line.
std::string describe(const PluginInfo& info);
// The parameters, one line each: id (and its id text, where `id_texts` holds one: the standards
// carry only the number), name, group, range, default with its text, flags.
std::string describe_parameters(const PluginInfo& info, const std::map<uint32_t, std::string>& id_texts = {});
// The factory presets, one line each: number and name.
std::string describe_presets(const std::vector<std::string>& names);

}  // namespace plugin_host
