#pragma once

// Where the XY pad puts things: the pad inside its margin, values to positions and back, the fine
// drag step and the tooltip box. Pixel sizes do not follow the UI scale. Pure; window thread.

#include <cstddef>

#include "toolkit/geometry.h"

namespace ambrisk {

// A normalized (X, Y) pair, each 0..1.
struct XyValues {
  float x = 0.0f;
  float y = 0.0f;

  friend bool operator==(const XyValues&, const XyValues&) = default;
};

// The pad: the bounds less a 16 px margin all round (at least 1 px each way).
toolkit::Rect xy_pad_area(const toolkit::Rect& bounds);
// X runs left to right, Y bottom to top.
toolkit::Point xy_pad_point(const toolkit::Rect& pad, XyValues values);
// The values under a cursor, each clamped to 0..1: a cursor on the margin or beyond gives the edge.
XyValues xy_values_at(const toolkit::Rect& pad, toolkit::Point cursor);
// A fine step: the values moved by a tenth of the cursor's travel from `from` to `to` (up raises Y),
// each clamped to 0..1; a step that is not a number counts as 0.
XyValues xy_fine_values(const toolkit::Rect& pad, XyValues values, toolkit::Point from, toolkit::Point to);

// The tooltip for a puck and its longer line's character count: right of and above the puck, flipped
// to the left where it would pass the bounds' right edge (never past the left one) and below the puck
// where it would pass the top.
toolkit::Rect xy_tooltip_box(const toolkit::Rect& bounds, toolkit::Point puck, std::size_t characters);

}  // namespace ambrisk
