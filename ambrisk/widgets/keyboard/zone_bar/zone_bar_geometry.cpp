/*
 * Turns a zone's note range into horizontal spans on the keyboard: both the text row and the
 * underline take their ends from the boundary below the low note and the one below the note after
 * the high note, so adjacent zones meet at the same x.
 */
#include "ambrisk/widgets/keyboard/zone_bar/zone_bar_geometry.h"

#include <algorithm>

namespace ambrisk {

namespace {
constexpr float kRowInset = 2.0f;
constexpr float kUnderlineHeight = 3.0f;
}  // namespace

float zone_key_x(const KeyboardGeometry& geometry, int note) {
  const float left = key_rect(geometry, note).x;
  // Averages the two edges of the overlap: if the key below ends at 24 and this one starts at 18,
  // the result is 21.
  if (note > geometry.low && (is_black_note(note) || is_black_note(note - 1))) {
    return 0.5f * (left + key_rect(geometry, note - 1).right());
  }
  return left;
}

float zone_boundary_x(const KeyboardGeometry& geometry, int note) {
  if (note <= geometry.low) return geometry.bounds.x;
  if (note > geometry.high) return geometry.bounds.right();
  return zone_key_x(geometry, note);
}

toolkit::Rect zone_row_rect(const KeyboardGeometry& geometry, const Zone& zone) {
  const toolkit::Rect& b = geometry.bounds;
  const float start = zone.low > geometry.low ? zone_boundary_x(geometry, zone.low) + kRowInset : b.x;
  const float end = zone.high < geometry.high ? zone_boundary_x(geometry, zone.high + 1) - kRowInset : b.right();
  // The two insets can exceed a narrow zone: boundaries 3 pixels apart give -1, which becomes 0.
  return {start, b.y, std::max(end - start, 0.0f), b.height};
}

toolkit::Rect zone_underline_rect(const KeyboardGeometry& geometry, const Zone& zone) {
  const toolkit::Rect& b = geometry.bounds;
  const float start = zone_boundary_x(geometry, zone.low);
  const float end = zone_boundary_x(geometry, zone.high + 1);
  return {start, b.bottom() - kUnderlineHeight, std::max(end - start, 0.0f), kUnderlineHeight};
}

}  // namespace ambrisk
