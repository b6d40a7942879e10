#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// Whether `path` names a file of a standard this host knows: ".clap", or a ".vst3" bundle (a
// folder, maybe with a trailing '/').
bool is_plugin_file_name(std::string_view path);
// Loads a plug-in file by the standard its name says (".clap" or a ".vst3" bundle); null with `error` set otherwise.
std::unique_ptr<LoadedPlugin> load_plugin(const std::string& path, std::string& error);

}  // namespace plugin_host
