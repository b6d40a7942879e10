#pragma once

// Path strokes: solid colour, round caps and joins, no dash. Each stroke gets a fresh DrawFrame sized to
// the path's bounds grown by the stroke width, so a small stroke tessellates only its own area; nothing
// is cached here (widgets that want caching keep a ShapeCache). Paths and points are in window
// coordinates. Window thread, inside a draw.

#include <vector>

#include "toolkit/paint/painter.h"
#include "toolkit/paint/shape_path.h"

namespace ambrisk {

// Strokes `path`, whose points lie within min..max, on a frame over those bounds grown by `width`.
void stroke_path(toolkit::Painter& painter, const toolkit::ShapePath& path, toolkit::Point min, toolkit::Point max,
                 toolkit::Color color, float width);
void stroke_line(toolkit::Painter& painter, toolkit::Color color, toolkit::Point start, toolkit::Point end, float width);

// Control angles run from 12 o'clock, clockwise on screen (0 up, π/2 right, π down). The arc runs from
// the smaller angle to the larger, clockwise, whichever order they are given in.
toolkit::ShapePath arc_path(toolkit::Point center, float radius, float angle_a, float angle_b);
void stroke_arc(toolkit::Painter& painter, toolkit::Color color, toolkit::Point center, float radius, float angle_a,
                float angle_b, float width);

// The points joined in order; coordinates that are not a number are left out of the bounds. An empty
// list draws nothing.
void stroke_polyline(toolkit::Painter& painter, std::vector<toolkit::Point> points, toolkit::Color color, float width);

// Steps first..last (inclusive) of a circle divided into 48, in screen angles (3 o'clock, clockwise),
// joined as a polyline. first > last draws nothing.
void stroke_circle_steps(toolkit::Painter& painter, int first, int last, toolkit::Point center, float radius,
                         toolkit::Color color, float width);

}  // namespace ambrisk
