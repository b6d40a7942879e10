#pragma once

// The three looks of the rack's rows: a row (raised while its effect is selected, bordered in the accent
// while it is the drop target), the gap the dragged row leaves, and the ghost that follows the pointer.
// Closures over their arguments; all corners rounded with radius 6. Window thread.

#include "toolkit/paint/looks.h"

namespace ambrisk {

toolkit::BoxStyle fx_slot_style(toolkit::Color accent, bool selected, bool drop_target);
toolkit::BoxLook fx_slot_placeholder_style(const toolkit::Theme&);
toolkit::BoxStyle fx_drag_ghost_style(toolkit::Color accent);

}  // namespace ambrisk
