#include "tools/plugin-host/hosted_editor.h"

#include <cstdio>
#include <mutex>

#include "tools/plugin-host/clap_hosted_editor.h"
#include "tools/plugin-host/vst3_hosted_editor.h"

namespace plugin_host {
namespace {

std::mutex& output_mutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void GestureLog::line(const std::string& text) {
  std::lock_guard lock(output_mutex());
  std::fprintf(stdout, "%s\n", text.c_str());
  std::fflush(stdout);
}

void GestureLog::gesture(const char* step, uint32_t id, const double* value) const {
  const char* thread = on_ui_thread() ? "ui" : on_audio_thread() ? "audio" : "other";
  char text[160];
  if (value != nullptr) {
    std::snprintf(text, sizeof text, "gesture %s %u %.6f thread %s", step, id, *value, thread);
  } else {
    std::snprintf(text, sizeof text, "gesture %s %u thread %s", step, id, thread);
  }
  say(text);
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
