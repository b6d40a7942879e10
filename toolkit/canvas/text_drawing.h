#pragma once
// One line of text on cairo through cairo-ft, with the built-in icons drawn as paths. Coordinates
// are logical: the cairo matrix holds the window's scale.
#include <string_view>

#include <cairo.h>

#include "toolkit/font.h"
#include "toolkit/geometry.h"
#include "toolkit/paint/color.h"
#include "toolkit/text/text_engine.h"

namespace toolkit {

struct TextLine {
  std::string_view content;
  Font font;
  float size = 16.0f;
  float line_height = 1.3f;
  Color color;
  Point position;
  HorizontalAlignment align_x = HorizontalAlignment::Left;
  VerticalAlignment align_y = VerticalAlignment::Center;
};

// Whether draw_text_line draws anything of such a line: a finite size above zero, a finite line
// height and position, and some content. Measuring what a line reaches asks the same.
bool draws_text(float size, float line_height, Point position, std::string_view content);

// Draws nothing for a size, line height or position that is not finite, or a size not above zero.
// `scale` is the device pixels per logical pixel of the cairo matrix; the baseline lands on a whole
// device pixel.
void draw_text_line(cairo_t* cr, const TextEngine& text, const TextLine& line, float scale);

}  // namespace toolkit
