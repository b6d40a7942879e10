#pragma once
#include <string>

namespace plugin_host {

// plugin-host <plugin>: prints the plug-in's identity, ports and parameters, and for this product
// the id texts of its parameters and its factory presets. The exit status.
int list_plugin(const std::string& plugin_path);

}  // namespace plugin_host
