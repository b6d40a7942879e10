// The exported CLAP entry point: the framework's adapter, given this instrument.
#include "framework/clap/abi/entry.h"
#include "framework/clap/entry.h"
#include "framework/plugin/live_instance.h"
#include "src/editor/descriptor_with_editor.h"

namespace {

const void* get_factory(const char* factory_id) noexcept {
  return framework::clap::entry_get_factory(vornikel::plugin_descriptor_with_editor(), factory_id);
}

// The host may unload the library after deinit: the clipboard's thread must be gone by then.
void deinit() noexcept {
  framework::clap::entry_deinit();
  framework::shutdown_library_services();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const framework::clap::clap_plugin_entry clap_entry{
    .clap_version = framework::clap::CLAP_VERSION,
    .init = framework::clap::entry_init,
    .deinit = deinit,
    .get_factory = get_factory,
};
