#include "toolkit/canvas/rounded_rect_path.h"

#include <numbers>

namespace toolkit {

void append_rounded_rect(cairo_t* cr, double x, double y, double w, double h, const CornerRadii& radii) {
  constexpr double kQuarter = std::numbers::pi / 2.0;
  const auto [top_left, top_right, bottom_right, bottom_left] = radii;
  cairo_new_sub_path(cr);
  // Clockwise on screen from the top-left corner's end; a zero radius is a sharp corner.
  cairo_arc(cr, x + w - top_right, y + top_right, top_right, -kQuarter, 0.0);
  cairo_arc(cr, x + w - bottom_right, y + h - bottom_right, bottom_right, 0.0, kQuarter);
  cairo_arc(cr, x + bottom_left, y + h - bottom_left, bottom_left, kQuarter, 2.0 * kQuarter);
  cairo_arc(cr, x + top_left, y + top_left, top_left, 2.0 * kQuarter, 3.0 * kQuarter);
  cairo_close_path(cr);
}

}  // namespace toolkit
