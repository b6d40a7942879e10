/*
 * Turns a ShapePath into a cairo path, sets a colour or gradient as the source, then fills or
 * strokes it. Both entry points check the path and paint first, so a rejected call leaves the
 * cairo context untouched. The source, line width, cap and join set here stay on the context
 * afterwards; a caller that needs the old ones must save and restore them.
 */
#include "toolkit/canvas/path_drawing.h"

#include <algorithm>
#include <cmath>

#include "toolkit/canvas/gradient_patterns.h"

namespace toolkit {
namespace {

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool finite_command(const ShapePath::Command& command) {
  if (const auto* move = std::get_if<ShapePath::MoveTo>(&command)) return finite(move->to);
  if (const auto* line = std::get_if<ShapePath::LineTo>(&command)) return finite(line->to);
  if (const auto* arc = std::get_if<ShapePath::Arc>(&command)) {
    return finite(arc->center) && std::isfinite(arc->radius) && std::isfinite(arc->start_angle) &&
           std::isfinite(arc->end_angle);
  }
  // What remains is the command that closes the path, which carries no numbers.
  return true;
}

// Only gradient end points are checked: colour channels and stop offsets that are not finite are
// dealt with when the source is built.
bool finite_paint(const Paint& paint) {
  const auto* gradient = std::get_if<LinearGradient>(&paint);
  return gradient == nullptr || (finite(gradient->start) && finite(gradient->end));
}

void append_path(cairo_t* cr, const ShapePath& path) {
  // Drops any path left on the context, which would otherwise be drawn along with this one.
  cairo_new_path(cr);
  for (const ShapePath::Command& command : path.commands()) {
    if (const auto* move = std::get_if<ShapePath::MoveTo>(&command)) {
      cairo_move_to(cr, move->to.x, move->to.y);
    } else if (const auto* line = std::get_if<ShapePath::LineTo>(&command)) {
      cairo_line_to(cr, line->to.x, line->to.y);
    } else if (const auto* arc = std::get_if<ShapePath::Arc>(&command)) {
      // Screen angles grow clockwise, as cairo's do when y points down.
      const double radius = std::max(0.0f, arc->radius);
      // The order of the angles picks the direction. cairo_arc raises a smaller end angle by full
      // turns, so π/2 to 0 would sweep three quarters of a circle; cairo_arc_negative goes back
      // the one quarter.
      if (arc->end_angle >= arc->start_angle) {
        cairo_arc(cr, arc->center.x, arc->center.y, radius, arc->start_angle, arc->end_angle);
      } else {
        cairo_arc_negative(cr, arc->center.x, arc->center.y, radius, arc->start_angle, arc->end_angle);
      }
    } else {
      cairo_close_path(cr);
    }
  }
}

// Sets the paint as cairo's source; the pattern, if any, is released once cairo holds it.
void set_paint(cairo_t* cr, const Paint& paint) {
  if (const Color* color = std::get_if<Color>(&paint)) {
    set_source_color(cr, *color);
    return;
  }
  cairo_pattern_t* pattern = point_gradient_pattern(std::get<LinearGradient>(paint));
  cairo_set_source(cr, pattern);
  // cairo_set_source took its own reference, so this releases only ours.
  cairo_pattern_destroy(pattern);
}

cairo_line_cap_t cairo_cap(LineCap cap) {
  switch (cap) {
    case LineCap::Butt:
      return CAIRO_LINE_CAP_BUTT;
    case LineCap::Square:
      return CAIRO_LINE_CAP_SQUARE;
    case LineCap::Round:
      break;
  }
  // Round leaves the switch to end here, so a value outside the enum also gets a round cap.
  return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t cairo_join(LineJoin join) {
  switch (join) {
    case LineJoin::Miter:
      return CAIRO_LINE_JOIN_MITER;
    case LineJoin::Bevel:
      return CAIRO_LINE_JOIN_BEVEL;
    case LineJoin::Round:
      break;
  }
  return CAIRO_LINE_JOIN_ROUND;
}

}  // namespace

bool is_drawable(const ShapePath& path) {
  return !path.empty() && std::all_of(path.commands().begin(), path.commands().end(), finite_command);
}

void fill_path(cairo_t* cr, const ShapePath& path, const Paint& paint) {
  if (!is_drawable(path) || !finite_paint(paint)) return;
  append_path(cr, path);
  set_paint(cr, paint);
  cairo_fill(cr);
}

void stroke_path(cairo_t* cr, const ShapePath& path, const Stroke& stroke) {
  // The negated comparison also rejects a width that is not a number, since comparing it with 0 is
  // false.
  if (!is_drawable(path) || !finite_paint(stroke.paint) || !(stroke.width > 0.0f) || !std::isfinite(stroke.width)) {
    return;
  }
  append_path(cr, path);
  set_paint(cr, stroke.paint);
  cairo_set_line_width(cr, stroke.width);
  cairo_set_line_cap(cr, cairo_cap(stroke.cap));
  cairo_set_line_join(cr, cairo_join(stroke.join));
  cairo_stroke(cr);
}

}  // namespace toolkit
