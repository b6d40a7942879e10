#pragma once

// What an effect panel asks of the page around it: the decoration of a knob that a modulation target
// drives, the live value of such a target, and the mapping of its own edits into the page's message.
// Knobs and targets are named by their effect knob index (ModTarget − 3, 0..22).

#include <cstdint>
#include <functional>
#include <optional>

#include "ambrisk/widgets/knob/knob.h"
#include "ambrisk/widgets/param_edits/param_edit.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

template <class Msg>
using ModulatedKnob = std::function<toolkit::Element<Msg>(std::uint8_t knob_index, Knob knob)>;
// The target's live modulated normalized value; none while no route aims at it.
using LiveFxValue = std::function<std::optional<float>(std::uint8_t knob_index)>;
template <class Msg>
using ParamEditMap = std::function<Msg(ParamEdit)>;

}  // namespace ambrisk
