#pragma once
// Where a shaped line goes: aligned left of, centred on or right of x; its line box centred on y or
// starting there.
#include "toolkit/font.h"
#include "toolkit/text/shaped_text.h"

namespace toolkit {

// Pen position of the line's start for `align` relative to x.
float line_start_x(const ShapedText& line, float x, HorizontalAlignment align);

// Baseline of a line placed at y. The face's ascender and descender are centred in the line box
// (the leading is split evenly above and below), so a centred line's ink box is centred on y.
float baseline_y(const ShapedText& line, float line_height, float y, VerticalAlignment align);

// Height of the line box: line height (a factor, 1.3 in the widgets) times the size.
inline float line_box_height(float size, float line_height) { return size * line_height; }

}  // namespace toolkit
