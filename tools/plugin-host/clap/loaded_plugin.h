#pragma once
#include <memory>
#include <string>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// Loads the first plug-in of a .clap file and initialises it; null with `error` set on failure.
std::unique_ptr<LoadedPlugin> load_clap_plugin(const std::string& path, std::string& error);

}  // namespace plugin_host
