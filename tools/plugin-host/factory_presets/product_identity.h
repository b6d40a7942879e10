#pragma once
// Whether a loaded plug-in is this product's, for what only it has: its factory presets and the
// id texts of its parameters.
#include "tools/plugin-host/loaded_plugin.h"

namespace plugin_host {

// By the id its standard reports (the CLAP id, or the VST3 class id), never by its name.
bool is_this_product(const PluginInfo& info);

}  // namespace plugin_host
