/*
 * Picks the text colours and strokes the outline for the sliders' drawing, keeping no state
 * between calls.
 */
#include "ambrisk/widgets/sliders/slider_looks.h"

#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

toolkit::Color slider_value_colour(bool disabled, bool dragging, toolkit::Color accent) {
  if (disabled) return TEXT_FAINT;
  return dragging ? accent : TEXT;
}

toolkit::Color slider_label_colour(bool disabled) { return disabled ? TEXT_FAINT : TEXT_MUTED; }

void outline_quad(toolkit::Painter& painter, const toolkit::Rect& bounds, toolkit::Color color, float radius) {
  toolkit::Border border = toolkit::Border::rounded(radius);
  border.color = color;
  border.width = 1.0f;
  // The transparent fill leaves whatever is already painted under the outline visible, so the cap
  // or thumb is painted first.
  painter.fill_quad({bounds, border, {}}, toolkit::Color::transparent());
}

}  // namespace ambrisk
