#pragma once
// VornikelGui as the toolkit's program: create, update, view and subscription.
#include "src/editor/vornikel_gui.h"
#include "toolkit/runtime/application.h"

namespace vornikel {

toolkit::Application<VornikelGui, EditorMessage> editor_application(EditorHandles handles, EditorServices services);

}  // namespace vornikel
