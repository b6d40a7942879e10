#include "toolkit/text/text_placement.h"

namespace toolkit {

float line_start_x(const ShapedText& line, float x, HorizontalAlignment align) {
  switch (align) {
    case HorizontalAlignment::Center:
      return x - line.advance * 0.5f;
    case HorizontalAlignment::Right:
      return x - line.advance;
    case HorizontalAlignment::Left:
      break;
  }
  return x;
}

float baseline_y(const ShapedText& line, float line_height, float y, VerticalAlignment align) {
  const float center_y = align == VerticalAlignment::Top ? y + line_box_height(line.size, line_height) * 0.5f : y;
  // y grows downwards: the ink box runs from baseline − ascender to baseline − descender.
  return center_y + float(line.metrics.ascender + line.metrics.descender) * 0.5f * line.size;
}

}  // namespace toolkit
