#pragma once
// The effects page: the modulation strip above the FX rack, whose second section shows the selected
// effect's panel with the strip's knob decorations and live values.
#include "src/editor/editor_message.h"
#include "toolkit/runtime/element.h"

namespace vornikel {

class VornikelGui;

toolkit::Element<EditorMessage> effects_page(const VornikelGui& gui);

}  // namespace vornikel
