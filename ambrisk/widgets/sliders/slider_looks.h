#pragma once

// What the two sliders share in their looks: the disabled fade, the hover lightening, the text colours
// and the one-pixel outline over a cap or thumb. Window thread, inside a draw.

#include "toolkit/paint/painter.h"

namespace ambrisk {

inline constexpr float DISABLED_ALPHA = 0.4f;
inline constexpr float SLIDER_HOVER_MIX = 0.08f;

// TEXT_FAINT when disabled; the accent while dragging; TEXT otherwise.
toolkit::Color slider_value_colour(bool disabled, bool dragging, toolkit::Color accent);
// TEXT_FAINT when disabled, TEXT_MUTED otherwise.
toolkit::Color slider_label_colour(bool disabled);
// A quad with no fill and a one-pixel border, no shadow.
void outline_quad(toolkit::Painter& painter, const toolkit::Rect& bounds, toolkit::Color color, float radius);

}  // namespace ambrisk
