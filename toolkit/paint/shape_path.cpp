/*
 * Appends drawing commands in call order and measures the box they cover. The builders accept any
 * value and return the path so that calls chain. Values that are not finite come to light only in
 * bounds, which walks the whole list on each call.
 */
#include "toolkit/paint/shape_path.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

ShapePath& ShapePath::move_to(Point p) {
  commands_.push_back(MoveTo{p});
  return *this;
}

ShapePath& ShapePath::line_to(Point p) {
  commands_.push_back(LineTo{p});
  return *this;
}

ShapePath& ShapePath::arc(Point center, float radius, float start_angle, float end_angle) {
  commands_.push_back(Arc{center, radius, start_angle, end_angle});
  return *this;
}

ShapePath& ShapePath::circle(Point center, float radius) {
  // Moves to the arc's own first point, at 3 o'clock, so no line joins the circle to an earlier
  // sub-path.
  move_to({center.x + radius, center.y});
  arc(center, radius, 0.0f, kTwoPi);
  return close();
}

ShapePath& ShapePath::close() {
  commands_.push_back(Close{});
  return *this;
}

std::optional<Rect> ShapePath::bounds() const {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  bool any = false;
  bool finite = true;
  const auto add = [&](Point low, Point high) {
    finite = finite && std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) && std::isfinite(high.y);
    // The first point seeds the box; otherwise the origin would always be inside it.
    x0 = any ? std::min(x0, low.x) : low.x;
    y0 = any ? std::min(y0, low.y) : low.y;
    x1 = any ? std::max(x1, high.x) : high.x;
    y1 = any ? std::max(y1, high.y) : high.y;
    any = true;
  };
  for (const Command& command : commands_) {
    if (const auto* move = std::get_if<MoveTo>(&command)) add(move->to, move->to);
    if (const auto* line = std::get_if<LineTo>(&command)) add(line->to, line->to);
    if (const auto* arc = std::get_if<Arc>(&command)) {
      const float r = std::max(0.0f, arc->radius);
      // The radius is tested itself, since max(0, NaN) gives 0 and would hide the NaN from add.
      finite = finite && std::isfinite(arc->radius) && std::isfinite(arc->start_angle) && std::isfinite(arc->end_angle);
      // Center (10, 10) with radius 4 adds (6, 6) to (14, 14), whatever the angles.
      add({arc->center.x - r, arc->center.y - r}, {arc->center.x + r, arc->center.y + r});
    }
  }
  if (!any || !finite) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace toolkit
