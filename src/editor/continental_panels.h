#pragma once
// The Continental's two panels on the organ page: "Sliders" (the registration readout over the four
// footage drawbars and the two voice drawbars) and "Tone" (the flute and reed responses over the five
// tone knobs). Rebuilt from the parameters at every view build; window thread.
#include <cstddef>

#include "src/editor/organ_blocks.h"

namespace vornikel {

class VornikelParams;

namespace continental {

// The drawbars first .. end − 1 side by side, their caps in `cap_colour`.
OrganElement footage_tab_row(VornikelParams& params, std::size_t first, std::size_t end, toolkit::Color cap_colour);
// The six drawbars rounded to whole steps, "8 8 0 0 · 8 0"; a warning while both voice drawbars are
// down (judged on the unrounded values).
RegistrationReadout continental_readout(const VornikelParams& params);
OrganElement sliders_panel(const VornikelGui& gui);
toolkit::BoxFrame<EditorMessage> tone_panel(const VornikelGui& gui);

}  // namespace continental
}  // namespace vornikel
