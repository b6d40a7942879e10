/*
 * Turns lines, arcs and point lists into stroked geometry. The public strokes build a path and its
 * bounds in window coordinates, and all of them end in stroke_path, directly or through
 * stroke_polyline. That one function moves the path into a small frame's own coordinates, strokes
 * it there and places the result back at the frame's corner.
 */
#include "ambrisk/widgets/looks/stroke_paths.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <variant>

#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Point;
using toolkit::ShapePath;
using toolkit::kTwoPi;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kCircleSteps = 48;

Point shifted(Point p, Point by) { return {p.x - by.x, p.y - by.y}; }

// The path in the coordinates of a frame whose top-left corner is `origin`.
ShapePath relative_to(const ShapePath& path, Point origin) {
  // Rebuilds the path command by command. A shift leaves radii and angles alone, so only points
  // and centres move; a new kind of command would need its own branch here or it would be dropped.
  ShapePath moved;
  for (const ShapePath::Command& command : path.commands()) {
    if (const auto* move = std::get_if<ShapePath::MoveTo>(&command)) moved.move_to(shifted(move->to, origin));
    if (const auto* line = std::get_if<ShapePath::LineTo>(&command)) moved.line_to(shifted(line->to, origin));
    if (const auto* arc = std::get_if<ShapePath::Arc>(&command)) {
      moved.arc(shifted(arc->center, origin), arc->radius, arc->start_angle, arc->end_angle);
    }
    if (std::holds_alternative<ShapePath::Close>(command)) moved.close();
  }
  return moved;
}

ShapePath polyline_path(const std::vector<Point>& points) {
  ShapePath path;
  // Needs at least one point, since front() on an empty vector is undefined; stroke_polyline
  // checks for that first.
  path.move_to(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.line_to(points[i]);
  return path;
}

}  // namespace

void stroke_path(toolkit::Painter& painter, const ShapePath& path, Point min, Point max, toolkit::Color color,
                 float width) {
  // A stroke reaches half its width beyond the path, so a full width on each side leaves room for
  // caps and joins. A line from (10, 20) to (50, 20) of width 2 gets its origin at (8, 18) and a
  // frame of 44 by 4.
  const Point origin{min.x - width, min.y - width};
  toolkit::DrawFrame frame({(max.x - min.x) + 2.0f * width, (max.y - min.y) + 2.0f * width});
  frame.stroke(relative_to(path, origin), toolkit::Stroke{color, width, toolkit::LineCap::Round, toolkit::LineJoin::Round});
  // Drawing at the origin undoes the shift made by relative_to; the two must use the same point.
  painter.draw_geometry(frame.take_geometry(), origin);
}

void stroke_line(toolkit::Painter& painter, toolkit::Color color, Point start, Point end, float width) {
  ShapePath path;
  path.move_to(start).line_to(end);
  // The ends may come in either order, so the bounds are sorted on each axis.
  stroke_path(painter, path, {std::fmin(start.x, end.x), std::fmin(start.y, end.y)},
              {std::fmax(start.x, end.x), std::fmax(start.y, end.y)}, color, width);
}

ShapePath arc_path(Point center, float radius, float angle_a, float angle_b) {
  // Control angles start at 12 o'clock; screen angles at 3 o'clock.
  ShapePath path;
  // A control angle of π/2 (right) becomes screen angle 0. Ordering the two ends first makes the
  // sweep run clockwise.
  path.arc(center, radius, std::fmin(angle_a, angle_b) - kPi / 2.0f, std::fmax(angle_a, angle_b) - kPi / 2.0f);
  return path;
}

void stroke_arc(toolkit::Painter& painter, toolkit::Color color, Point center, float radius, float angle_a,
                float angle_b, float width) {
  // Uses the bounds of the whole circle, which hold any arc of it without working out where the
  // arc ends.
  stroke_path(painter, arc_path(center, radius, angle_a, angle_b), {center.x - radius, center.y - radius},
              {center.x + radius, center.y + radius}, color, width);
}

void stroke_polyline(toolkit::Painter& painter, std::vector<Point> points, toolkit::Color color, float width) {
  if (points.empty()) return;
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The bounds start inside out, so the first real coordinate sets both ends, while an axis that
  // gets none keeps min above max.
  Point min{inf, inf};
  Point max{-inf, -inf};
  for (const Point& p : points) {
    min = {drevolt::nan_min(min.x, p.x), drevolt::nan_min(min.y, p.y)};
    max = {drevolt::nan_max(max.x, p.x), drevolt::nan_max(max.y, p.y)};
  }
  // Every coordinate of an axis undefined: there is nothing to place a frame on.
  if (!(min.x <= max.x) || !(min.y <= max.y)) return;
  stroke_path(painter, polyline_path(points), min, max, color, width);
}

void stroke_circle_steps(toolkit::Painter& painter, int first, int last, Point center, float radius,
                         toolkit::Color color, float width) {
  // Must come before the reserve, where a negative count would turn into a huge unsigned size.
  if (first > last) return;
  std::vector<Point> points;
  // Widened before subtracting, because the distance between two ints can overflow an int.
  points.reserve(static_cast<std::size_t>(static_cast<long long>(last) - first + 1));
  for (int k = first; k <= last; ++k) {
    // Each step is 7.5 degrees: steps 0 to 12 give 13 points from 3 o'clock to 6 o'clock. Steps
    // below 0 or above 48 simply wrap round.
    const float angle = static_cast<float>(k) * kTwoPi / static_cast<float>(kCircleSteps);
    points.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
  }
  stroke_polyline(painter, std::move(points), color, width);
}

}  // namespace ambrisk
