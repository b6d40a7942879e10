#pragma once

// Style closures for containers (BoxLook). Those that capture nothing are plain functions, usable
// wherever a toolkit::BoxStyle is wanted; the others return a closure over their captured values.
// Every closure is a pure function of what it captured. Window thread.

#include "toolkit/paint/looks.h"

namespace ambrisk {

// Section header strips: square bottom corners.
toolkit::BoxLook section_style(const toolkit::Theme&);
// Section frames: a dark top edge fading into the menu surface.
toolkit::BoxLook section_header_style(const toolkit::Theme&);
// The organ page's main panels.
toolkit::BoxLook panel_style(const toolkit::Theme&);
// Tooltips, header chips and hint boxes.
toolkit::BoxLook tooltip_style(const toolkit::Theme&);
toolkit::BoxLook card_style(const toolkit::Theme&);
// Source cells of the route tips.
toolkit::BoxLook mod_slot_style(const toolkit::Theme&);
// Key-hint caps: a small raised face.
toolkit::BoxLook key_cap_style(const toolkit::Theme&);

// A plain box of the colour, square corners.
toolkit::BoxStyle fill_box_style(toolkit::Color color);
// The colour with the two left corners rounded.
toolkit::BoxStyle tinted_box_style(toolkit::Color color);
toolkit::BoxStyle color_dot_style(toolkit::Color color);
// A chip in the colour with a halo of it; muted, a plain raised-surface chip without either.
toolkit::BoxStyle colored_chip_style(toolkit::Color color, bool muted);
toolkit::BoxStyle selected_box_style(bool selected);

}  // namespace ambrisk
