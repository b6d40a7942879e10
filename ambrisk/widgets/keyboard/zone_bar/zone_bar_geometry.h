#pragma once

// Where the zone bar puts a zone, over the keyboard's key layout: boundaries between keys, the row that
// clips the zone's texts and its underline. Pure.

#include "ambrisk/widgets/keyboard/keyboard_geometry.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone.h"

namespace ambrisk {

// The left edge of the note's key; next to a black key (above the low note) the middle of the overlap
// with the key below, so the boundary between two white keys is their shared edge.
float zone_key_x(const KeyboardGeometry& geometry, int note);
// The boundary below the note, at the bar's left edge for the low note and below, at its right edge above
// the high note.
float zone_boundary_x(const KeyboardGeometry& geometry, int note);
// The zone's text row, 2 pixels inside its boundaries except at the bar's edges.
toolkit::Rect zone_row_rect(const KeyboardGeometry& geometry, const Zone& zone);
// The 3-pixel underline along the bar's bottom, from boundary to boundary.
toolkit::Rect zone_underline_rect(const KeyboardGeometry& geometry, const Zone& zone);

}  // namespace ambrisk
