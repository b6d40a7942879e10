#pragma once
// The instrument's editor as the plug-in framework opens it: each opening runs a fresh VornikelGui
// in a shell window of its own.
#include <atomic>
#include <memory>

#include "framework/editor/editor_object.h"
#include "framework/editor/editor_size_state.h"
#include "src/editor_handles.h"

namespace vornikel {

// `changed` is the flag the audio side raises after every block and every parameter change.
std::shared_ptr<framework::EditorObject> make_vornikel_editor_object(EditorHandles handles,
                                                                     std::shared_ptr<framework::EditorSizeState> size,
                                                                     std::shared_ptr<std::atomic<bool>> changed);

}  // namespace vornikel
