#pragma once

// The four composite looks, each a fixed sequence of quad fills. `alpha` fades the whole look (a
// disabled or dimmed control). Callers pass the same colour pair (a, b) to raised_fill and
// pressed_fill, so a control turns from raised to pressed by switching the helper alone. Window thread,
// inside a draw.

#include "toolkit/paint/painter.h"

namespace ambrisk {

// A dark plot panel: fine border, a 3-pixel inner top shade and a glint line just below its bottom.
void inset_panel(toolkit::Painter& painter, const toolkit::Rect& bounds);
// A recessed track or trough with a top shade and a bottom glint.
void well_fill(toolkit::Painter& painter, const toolkit::Rect& bounds, float radius, float alpha);
// A raised face: gradient a (top) to b (bottom) over a drop shadow, with a one-pixel light top edge and
// dark bottom edge.
void raised_fill(toolkit::Painter& painter, const toolkit::Rect& bounds, toolkit::Color a, toolkit::Color b,
                 float radius, float alpha);
// The pressed face: the raised gradient upside down, no shadow, a top shade.
void pressed_fill(toolkit::Painter& painter, const toolkit::Rect& bounds, toolkit::Color a, toolkit::Color b,
                  float radius, float alpha);

}  // namespace ambrisk
