#include "tools/plugin-host/load_plugin.h"

#include "tools/plugin-host/clap/hosted_editor.h"
#include "tools/plugin-host/clap/loaded_plugin.h"
#include "tools/plugin-host/vst3/hosted_editor.h"
#include "tools/plugin-host/vst3/loaded_plugin.h"

namespace plugin_host {

namespace {

enum class Standard { Unknown, Clap, Vst3 };

// A plug-in file as the loaders take it.
struct PluginFile {
  Standard standard = Standard::Unknown;
  std::string path;
};

// A bundle is a folder, which a shell's completion ends with '/'.
std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return path;
}

// The standard by the name's ending; a bare name made a path in the current folder, since dlopen
// looks for a name without a '/' along the library path instead.
PluginFile read_plugin_path(std::string_view path) {
  const std::string_view name = without_trailing_slashes(path);
  const Standard standard = name.ends_with(".clap")   ? Standard::Clap
                            : name.ends_with(".vst3") ? Standard::Vst3
                                                      : Standard::Unknown;
  return {standard, (name.find('/') == std::string_view::npos ? "./" : "") + std::string(name)};
}

std::string not_a_plugin_file(const std::string& path) {
  return path + ": not a plug-in file this host knows (expected .clap or .vst3)";
}

}  // namespace

bool names_a_plugin_file(std::string_view word) {
  return word.find('/') != std::string_view::npos || read_plugin_path(word).standard != Standard::Unknown;
}

std::unique_ptr<LoadedPlugin> load_plugin(const std::string& path, std::string& error) {
  const PluginFile file = read_plugin_path(path);
  if (file.standard == Standard::Clap) return load_clap_plugin(file.path, error);
  if (file.standard == Standard::Vst3) return load_vst3_plugin(file.path, error);
  error = not_a_plugin_file(path);
  return nullptr;
}

std::unique_ptr<HostedEditor> load_hosted_editor(const std::string& path, GestureLog& log, std::string& error) {
  std::vector<std::unique_ptr<HostedEditor>> editors = load_hosted_editors(path, {&log}, error);
  return editors.empty() ? nullptr : std::move(editors.front());
}

std::vector<std::unique_ptr<HostedEditor>> load_hosted_editors(const std::string& path,
                                                               const std::vector<GestureLog*>& logs,
                                                               std::string& error) {
  const PluginFile file = read_plugin_path(path);
  if (file.standard == Standard::Clap) return load_clap_hosted_editors(file.path, logs, error);
  if (file.standard == Standard::Vst3) return load_vst3_hosted_editors(file.path, logs, error);
  error = not_a_plugin_file(path);
  return {};
}

}  // namespace plugin_host
