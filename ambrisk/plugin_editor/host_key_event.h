#pragma once
#include "framework/editor/editor_window.h"
#include "toolkit/input/events.h"

namespace ambrisk {

// A key the host handed its view, as the toolkit's key event: the named key and the place of its
// VST3 virtual key code (Enter, Escape, the arrows...), else the character it types (none for a
// control character), and the host's shift, alt and control bits.
toolkit::Event host_key_event(const framework::EditorKeyEvent& key);

}  // namespace ambrisk
