#include "tools/plugin-host/load_plugin.h"

#include <string_view>

#include "tools/plugin-host/clap_loaded_plugin.h"
#include "tools/plugin-host/vst3_loaded_plugin.h"

namespace plugin_host {

std::unique_ptr<LoadedPlugin> load_plugin(const std::string& path, std::string& error) {
  std::string_view name(path);
  while (name.size() > 1 && name.ends_with('/')) name.remove_suffix(1);  // a bundle is a directory
  if (name.ends_with(".clap")) return load_clap_plugin(path, error);
  if (name.ends_with(".vst3")) return load_vst3_plugin(std::string(name), error);
  error = path + ": not a plug-in file this host knows (expected .clap or .vst3)";
  return nullptr;
}

}  // namespace plugin_host
