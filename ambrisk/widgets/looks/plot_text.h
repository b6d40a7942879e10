#pragma once

// The small texts of the effect displays: one line of "Geist Mono" at size 9, centred vertically on y,
// clipped to the display's bounds. Window thread, inside a draw.

#include <string>
#include <string_view>

#include "toolkit/paint/painter.h"

namespace ambrisk {

inline constexpr float PLOT_TEXT_SIZE = 9.0f;

void draw_plot_text(toolkit::Painter& painter, std::string_view text, toolkit::HorizontalAlignment align,
                    toolkit::Color color, float x, float y, const toolkit::Rect& clip);

// A number printed with no decimals ("-18", "40", "1000").
std::string whole_number_text(float value);

}  // namespace ambrisk
