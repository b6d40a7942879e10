#include "tools/plugin-host/load_plugin.h"

#include "tools/plugin-host/clap_loaded_plugin.h"
#include "tools/plugin-host/vst3_loaded_plugin.h"

namespace plugin_host {

namespace {

// A bundle is a folder, which a shell's completion ends with '/'.
std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return path;
}

}  // namespace

bool is_plugin_file_name(std::string_view path) {
  const std::string_view name = without_trailing_slashes(path);
  return name.ends_with(".clap") || name.ends_with(".vst3");
}

std::unique_ptr<LoadedPlugin> load_plugin(const std::string& path, std::string& error) {
  const std::string_view name = without_trailing_slashes(path);
  if (name.ends_with(".clap")) return load_clap_plugin(path, error);
  if (name.ends_with(".vst3")) return load_vst3_plugin(std::string(name), error);
  error = path + ": not a plug-in file this host knows (expected .clap or .vst3)";
  return nullptr;
}

}  // namespace plugin_host
