/*
 * Converts logical sizes to physical pixels and prints gesture lines, which all instances and
 * threads send through one shared lock.
 */
#include "tools/plugin-host/hosted_editor.h"

#include <cstdio>
#include <mutex>

namespace plugin_host {
namespace {

std::mutex& output_mutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

uint32_t physical_pixels(uint32_t logical, float scale) {
  const float pixels = static_cast<float>(logical) * scale;
  // Tested before the cast, since converting a float of 2^32 or more is undefined; 900 at scale
  // 1.5 gives 1350.
  return pixels < 4294967296.0f ? static_cast<uint32_t>(pixels) : UINT32_MAX;
}

void GestureLog::line(const std::string& text) {
  std::lock_guard lock(output_mutex());
  std::fprintf(stdout, "%s\n", text.c_str());
  // Flushed under the lock, so a reader on a pipe gets each line at once.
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

}  // namespace plugin_host
