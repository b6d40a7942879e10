/*
 * Packs a piece of text, its font and its placement into one record for the painter.
 */
#include "ambrisk/widgets/looks/label_text.h"

#include <string>

#include "ambrisk/widgets/looks/theme_fonts.h"

namespace ambrisk {

void draw_label_text(toolkit::Painter& painter, std::string_view text, const toolkit::Font& font,
                     toolkit::HorizontalAlignment align, toolkit::Color color, float size, float x, float y,
                     const toolkit::Rect& clip) {
  toolkit::TextRecord record;
  // The record gets its own copy, so it does not depend on the buffer behind the view.
  record.content = std::string(text);
  record.font = font;
  record.size = size;
  // A factor, not pixels: size 10 gives a line box 13 high.
  record.line_height = TEXT_LINE_HEIGHT;
  record.color = color;
  record.position = {x, y};
  record.align_x = align;
  record.align_y = toolkit::VerticalAlignment::Center;
  record.clip = clip;
  painter.draw_text(record);
}

}  // namespace ambrisk
