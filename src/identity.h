#pragma once
#include "framework/plugin/plugin_descriptor.h"

namespace vornikel {

// What a host sees of the instrument before it creates one: the same under CLAP and VST3.
const framework::PluginDescriptor& plugin_descriptor();

}  // namespace vornikel
