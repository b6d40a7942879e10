#include "tools/plugin-host/load_plugin.h"

#include <string_view>

#include "tools/plugin-host/clap_loaded_plugin.h"

namespace plugin_host {

std::unique_ptr<LoadedPlugin> load_plugin(const std::string& path, std::string& error) {
  if (std::string_view(path).ends_with(".clap")) return load_clap_plugin(path, error);
  error = path + ": not a plug-in file this host knows (expected .clap)";
  return nullptr;
}

}  // namespace plugin_host
