#pragma once
#include "framework/editor/editor_size_state.h"
#include "framework/editor/host_context.h"

namespace vornikel {

// The window's current logical size and scale, as the host context reports them, into the size
// record the plug-in keeps for the next opening.
void store_editor_size(const framework::HostContext& host, framework::EditorSizeState& size);

}  // namespace vornikel
