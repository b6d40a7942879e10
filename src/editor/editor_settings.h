#pragma once
#include "toolkit/text/editor_window_settings.h"

namespace vornikel {

// The editor window's fonts (the six embedded faces), default font "Geist" Regular and size 16.
toolkit::EditorWindowSettings editor_settings();

}  // namespace vornikel
