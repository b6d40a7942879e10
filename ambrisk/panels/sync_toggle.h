#pragma once

// The tempo-sync button under a rate or time knob: "Sync", lit while the effect follows the tempo.
// A press turns sync off when it is on (whatever the division), and on at "1/4" when it is off, in one
// gesture.

#include <cstdint>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "framework/params/enum_parameter.h"
#include "toolkit/paint/looks.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

// The division 1..12 the parameter holds; 0 (free) for 0 and for anything outside 1..12.
std::uint8_t sync_division(const framework::EnumParameter& sync);
inline bool is_synced(const framework::EnumParameter& sync) { return sync_division(sync) != 0; }

// The well the button sits in.
toolkit::BoxLook sync_box_style(const toolkit::Theme&);

toolkit::Element<ParamEdit> sync_toggle(framework::EnumParameter& sync);

}  // namespace ambrisk
