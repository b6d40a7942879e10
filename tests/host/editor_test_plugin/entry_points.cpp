// The test plug-in's exported entry points, for both standards.
#include "framework/clap/abi/entry.h"
#include "framework/clap/entry.h"
#include "framework/logging/logger.h"
#include "framework/plugin/live_instance.h"
#include "framework/vst3/vst3_factory.h"
#include "tests/host/editor_test_plugin/test_plugin.h"

#define EDITOR_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const void* get_factory(const char* factory_id) noexcept {
  return framework::clap::entry_get_factory(editor_test_plugin::test_plugin_descriptor(), factory_id);
}

// The CLAP side is torn down before the library services, which go last; ModuleExit, which has no
// CLAP entry to end, shuts down the services alone.
void deinit() noexcept {
  framework::clap::entry_deinit();
  framework::shutdown_library_services();
}

}  // namespace

// A const at namespace scope would have internal linkage; extern "C" on the declaration itself
// makes the symbol external, so a host can look it up by name.
EDITOR_TEST_EXPORT const framework::clap::clap_plugin_entry clap_entry{
    .clap_version = framework::clap::CLAP_VERSION,
    .init = framework::clap::entry_init,
    .deinit = deinit,
    .get_factory = get_factory,
};

EDITOR_TEST_EXPORT framework::vst3::abi::IPluginFactory* GetPluginFactory() noexcept {
  return framework::vst3::new_factory(editor_test_plugin::test_plugin_descriptor());
}

// An exception leaving a noexcept function would terminate the host, so a failed log installation
// is swallowed and the module still loads.
EDITOR_TEST_EXPORT bool ModuleEntry(void*) noexcept {
  try {
    framework::log::install();
  } catch (...) {
  }
  return true;
}

EDITOR_TEST_EXPORT bool ModuleExit() noexcept {
  framework::shutdown_library_services();
  return true;
}
