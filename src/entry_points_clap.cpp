// The exported CLAP entry point: the framework's adapter, given this instrument.
#include "framework/clap/abi/entry.h"
#include "framework/clap/entry.h"
#include "src/identity.h"

namespace {

const void* get_factory(const char* factory_id) noexcept {
  return framework::clap::entry_get_factory(vornikel::plugin_descriptor(), factory_id);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const framework::clap::clap_plugin_entry clap_entry{
    .clap_version = framework::clap::CLAP_VERSION,
    .init = framework::clap::entry_init,
    .deinit = framework::clap::entry_deinit,
    .get_factory = get_factory,
};
