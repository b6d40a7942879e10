#pragma once

// The knob's geometry: its size, the circle radii around its centre, the value-to-angle scale and the
// ring-band hit test. Angles run from 12 o'clock, clockwise on screen; the scale sweeps 270 degrees
// from 7:30 (value 0) through 12:00 (0.5) to 4:30 (1). Pure.

#include "toolkit/geometry.h"

namespace ambrisk {

// The knob circle with its text band: (d + 12) × (d + 18) with a label, d × d without.
toolkit::Size knob_size(float diameter, bool has_label);

struct KnobGeometry {
  toolkit::Point center;      // the circle sits at the top of the bounds, the text band below it
  float track_radius = 0.0f;  // the value arc
  float ring_radius = 0.0f;   // the modulation band
  float face_radius = 0.0f;
  toolkit::Rect face_bounds;  // the d × d square the face is drawn in
};

KnobGeometry knob_geometry(const toolkit::Rect& bounds, float diameter);

// The angle of a normalized value: 1.25π at 0, 2π at 0.5, 2.75π at 1.
float knob_angle(float value);
// The point at radius r and control angle a around the centre.
toolkit::Point point_on_circle(toolkit::Point center, float radius, float angle);
// Whether p lies on the ring band: within 1.5 pixels of the ring radius.
bool on_ring_band(const KnobGeometry& geometry, toolkit::Point p);

// Drag and wheel rates: 300 pixels (or 50 wheel lines) sweep the whole range; Shift slows both.
inline constexpr float KNOB_DRAG_PIXELS = 300.0f;
inline constexpr float KNOB_WHEEL_LINE_STEP = 0.02f;
inline constexpr float KNOB_FINE_FACTOR = 0.2f;

}  // namespace ambrisk
