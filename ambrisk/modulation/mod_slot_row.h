#pragma once

// One row of the modulation strip: bypass dot, source and target lists, amount slider and text, and
// the polarity button of one slot. The via source is not offered. Window thread.

#include <cstddef>

#include "ambrisk/modulation/mod_page_state.h"
#include "drevolt/params/matrix/mod_slot.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

toolkit::Element<ModPageMessage> mod_slot_row(const ModPageState& state, drevolt::ModSlot& slot);

}  // namespace ambrisk
