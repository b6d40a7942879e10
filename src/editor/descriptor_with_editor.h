#pragma once
// The instrument as the shipped library offers it: the descriptor of src/identity.h, whose
// instances open the editor.
#include "framework/plugin/plugin_descriptor.h"

namespace vornikel {

const framework::PluginDescriptor& plugin_descriptor_with_editor();

}  // namespace vornikel
