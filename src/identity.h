#pragma once
#include "framework/plugin/plugin_descriptor.h"

namespace vornikel {

// What a host sees of the instrument before it creates one: the same under CLAP and VST3. Its
// instances have no editor; the shipped library offers src/editor/descriptor_with_editor.h.
const framework::PluginDescriptor& plugin_descriptor();

}  // namespace vornikel
