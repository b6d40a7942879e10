#pragma once

// Plain quad fills: each issues one quad without border or shadow. Window thread, inside a draw.

#include "toolkit/paint/painter.h"

namespace ambrisk {

void fill_rect(toolkit::Painter& painter, const toolkit::Rect& bounds, toolkit::Color color);
void fill_rounded_rect(toolkit::Painter& painter, const toolkit::Rect& bounds, toolkit::Color color, float radius);
void fill_circle(toolkit::Painter& painter, toolkit::Color color, toolkit::Point center, float radius);
// A one-pixel line centred on y (hline) or on x (vline).
void hline(toolkit::Painter& painter, toolkit::Color color, float x, float y, float length);
void vline(toolkit::Painter& painter, toolkit::Color color, float x, float y, float length);

}  // namespace ambrisk
