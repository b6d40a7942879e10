#pragma once
#include <memory>
#include <string>

#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// Loads the first class of a .vst3 bundle through GetPluginFactory and initializes it; null with
// `error` set on failure. Controllers reach it through the parameters its IMidiMapping names.
std::unique_ptr<LoadedPlugin> load_vst3_plugin(const std::string& bundle_path, std::string& error);

}  // namespace plugin_host
