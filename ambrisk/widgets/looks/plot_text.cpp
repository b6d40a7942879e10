/*
 * Fixes the font and size for display texts and turns numbers into axis labels.
 */
#include "ambrisk/widgets/looks/plot_text.h"

#include <cstdio>

#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/theme_fonts.h"

namespace ambrisk {

void draw_plot_text(toolkit::Painter& painter, std::string_view text, toolkit::HorizontalAlignment align,
                    toolkit::Color color, float x, float y, const toolkit::Rect& clip) {
  draw_label_text(painter, text, geist_mono(), align, color, PLOT_TEXT_SIZE, x, y, clip);
}

std::string whole_number_text(float value) {
  char text[32];
  // Exact halves go to the even neighbour, so 2.5 prints "2" and 3.5 prints "4"; -0.3 prints "-0",
  // which the next test catches.
  std::snprintf(text, sizeof text, "%.0f", double(value));
  // "-0" reads as a glitch on an axis.
  if (std::string_view(text) == "-0") return "0";
  return text;
}

}  // namespace ambrisk
