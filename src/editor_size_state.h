#pragma once
#include "framework/editor/editor_size_state.h"

namespace vornikel {

// The editor window's logical size and scale, shared by the plug-in and its editor.
using EditorSizeState = framework::EditorSizeState;

}  // namespace vornikel
