#pragma once

// Draws the zone bar: its warm background, and for each zone in order the optional underline and the
// clipped text row. Window thread.

#include <span>

#include "ambrisk/widgets/keyboard/keyboard_geometry.h"
#include "ambrisk/widgets/keyboard/zone_bar/zone.h"
#include "toolkit/paint/painter.h"

namespace ambrisk {

// The geometry is the key layout over the bar's own range and bounds.
void draw_zone_bar(toolkit::Painter& painter, const KeyboardGeometry& geometry, std::span<const Zone> zones);

// The underline's colour: 40 % desaturated, then mixed 45 % towards the bar's bottom strip.
toolkit::Color zone_underline_color(toolkit::Color color);

}  // namespace ambrisk
