/*
 * Reduces rectangles, circles and thin lines to one rounded quad fill.
 */
#include "ambrisk/widgets/looks/fills.h"

namespace ambrisk {

void fill_rounded_rect(toolkit::Painter& painter, const toolkit::Rect& bounds, toolkit::Color color, float radius) {
  painter.fill_quad(toolkit::Quad{bounds, toolkit::Border::rounded(radius), {}}, color);
}

void fill_rect(toolkit::Painter& painter, const toolkit::Rect& bounds, toolkit::Color color) {
  fill_rounded_rect(painter, bounds, color, 0.0f);
}

void fill_circle(toolkit::Painter& painter, toolkit::Color color, toolkit::Point center, float radius) {
  // A radius of half the side turns the square into a circle: centre (10, 10) with radius 4 fills
  // an 8-wide square from (6, 6).
  fill_rounded_rect(painter, {center.x - radius, center.y - radius, 2.0f * radius, 2.0f * radius}, color, radius);
}

void hline(toolkit::Painter& painter, toolkit::Color color, float x, float y, float length) {
  // With y = 10.5 the line covers 10 to 11; a whole y would straddle two unit rows.
  fill_rect(painter, {x, y - 0.5f, length, 1.0f}, color);
}

void vline(toolkit::Painter& painter, toolkit::Color color, float x, float y, float length) {
  fill_rect(painter, {x - 0.5f, y, 1.0f, length}, color);
}

}  // namespace ambrisk
