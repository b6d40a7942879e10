#pragma once
#include "framework/clap/abi/entry.h"
#include "framework/plugin/plugin_descriptor.h"

namespace framework::clap {

// The three functions of a library's clap_entry record. The library's own entry file binds the
// product's descriptor into get_factory; the factory is built at the first call and kept.
// Main thread; every call is safe to repeat.
bool entry_init(const char* plugin_path) noexcept;
void entry_deinit() noexcept;
// The plug-in factory when `factory_id` is exactly "clap.plugin-factory", else null.
const void* entry_get_factory(const PluginDescriptor& descriptor, const char* factory_id) noexcept;

}  // namespace framework::clap
