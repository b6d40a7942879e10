#include "tools/plugin-host/load_plugin.h"

#include "tools/plugin-host/clap/hosted_editor.h"
#include "tools/plugin-host/clap/loaded_plugin.h"
#include "tools/plugin-host/vst3/hosted_editor.h"
#include "tools/plugin-host/vst3/loaded_plugin.h"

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

std::unique_ptr<HostedEditor> load_hosted_editor(const std::string& path, GestureLog& log, std::string& error) {
  std::vector<std::unique_ptr<HostedEditor>> editors = load_hosted_editors(path, {&log}, error);
  return editors.empty() ? nullptr : std::move(editors.front());
}

std::vector<std::unique_ptr<HostedEditor>> load_hosted_editors(const std::string& path,
                                                               const std::vector<GestureLog*>& logs,
                                                               std::string& error) {
  if (path.ends_with(".clap")) return load_clap_hosted_editors(path, logs, error);
  if (path.ends_with(".vst3")) return load_vst3_hosted_editors(path, logs, error);
  error = path + ": not a plug-in file this host knows (expected .clap or .vst3)";
  return {};
}

}  // namespace plugin_host
