#include "framework/clap/entry.h"

#include <exception>
#include <string_view>

#include "framework/clap/plugin_factory.h"
#include "framework/logging/logger.h"

namespace framework::clap {
namespace {

constexpr const char* kTarget = "clap";

}  // namespace

bool entry_init(const char* plugin_path) noexcept {
  log::install();
  // The path is not needed: the instrument loads nothing from beside the library.
  if (plugin_path == nullptr) log::warn(kTarget, "init: null plug-in path");
  return true;
}

// Nothing to undo: the logger stays for the life of the process, and the factory holds no resource.
void entry_deinit() noexcept {}

const void* entry_get_factory(const PluginDescriptor& descriptor, const char* factory_id) noexcept {
  if (factory_id == nullptr || std::string_view(factory_id) != CLAP_PLUGIN_FACTORY_ID) {
    // Hosts ask for factories of other kinds as a matter of course: not worth a warning.
    log::writef(log::Level::Debug, kTarget, "get_factory: no factory \"%s\"",
                factory_id == nullptr ? "(null)" : factory_id);
    return nullptr;
  }
  try {
    // One library offers one product, so the first descriptor is the only one.
    static const PluginFactory factory(descriptor);
    return factory.abi();
  } catch (const std::exception& e) {
    log::writef(log::Level::Error, kTarget, "get_factory: %s", e.what());
    return nullptr;
  }
}

}  // namespace framework::clap
