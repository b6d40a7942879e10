#include "toolkit/paint/shape_path.h"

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
  move_to({center.x + radius, center.y});
  arc(center, radius, 0.0f, kTwoPi);
  return close();
}

ShapePath& ShapePath::close() {
  commands_.push_back(Close{});
  return *this;
}

}  // namespace toolkit
