#pragma once
// The product's descriptor, but the instance it creates is remembered for a test to look into,
// for tests that drive the adapters in this process. Main thread; instances are created one at a time.
#include "framework/plugin/plugin_descriptor.h"
#include "src/vornikel_plugin.h"

namespace plugin_host {

const framework::PluginDescriptor& remembering_descriptor();

// The instance the descriptor created since the last call, or null if it created none; forgets it.
vornikel::VornikelPlugin* take_created_instance();

}  // namespace plugin_host
