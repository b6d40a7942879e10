#pragma once

// Style closures for pick lists: the drop-down list and the field. Pure; window thread.

#include "toolkit/paint/looks.h"

namespace ambrisk {

// The drop-down list of the effect panels' and modulation page's pick lists.
toolkit::MenuListLook picklist_style(const toolkit::Theme&);
// The pick-list field, its border lit in the section's accent (red, green and blue; the alpha is the
// look's own) while hovered or open. An open list looks the same with or without the pointer.
toolkit::MenuFieldStyle control_style(toolkit::Color accent);

}  // namespace ambrisk
