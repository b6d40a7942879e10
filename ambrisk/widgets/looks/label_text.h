#pragma once

// Text drawn directly by a widget: one line, centred vertically on y, line height 1.3 × size, never
// wrapped, clipped to the clip bounds. Window thread, inside a draw.

#include <string_view>

#include "toolkit/paint/painter.h"

namespace ambrisk {

// `align` places the text left of, centred on or right of x.
void draw_label_text(toolkit::Painter& painter, std::string_view text, const toolkit::Font& font,
                     toolkit::HorizontalAlignment align, toolkit::Color color, float size, float x, float y,
                     const toolkit::Rect& clip);

}  // namespace ambrisk
