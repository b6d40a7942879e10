#pragma once
#include <memory>
#include <string>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// Loads a plug-in file by the standard its name says (".clap" or a ".vst3" bundle); null with `error` set otherwise.
std::unique_ptr<LoadedPlugin> load_plugin(const std::string& path, std::string& error);

}  // namespace plugin_host
