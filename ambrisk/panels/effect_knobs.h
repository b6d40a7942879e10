#pragma once

// The knobs of the effect panels: 36 wide, captioned in "Geist" at 11, in ACCENT. The plain knob moves
// a float parameter; the division knob moves a tempo-sync division.

#include <string>

#include "ambrisk/widgets/knob/knob.h"

namespace ambrisk {

Knob effect_knob(framework::FloatParameter& parameter, std::string caption, bool bipolar = false);
Knob division_knob(framework::EnumParameter& sync, std::string caption);

}  // namespace ambrisk
