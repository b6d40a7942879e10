#pragma once
#include "framework/editor/editor_window.h"
#include "toolkit/events.h"

namespace ambrisk {

// A key the host handed its view, as the toolkit's key event: the character it carries and the
// host's shift, alt and control bits.
toolkit::Event host_key_event(const framework::EditorKeyEvent& key);

}  // namespace ambrisk
