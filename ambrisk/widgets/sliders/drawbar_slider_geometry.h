#pragma once

// The drawbar slider's geometry: a vertical track 6 pixels below the top, ending 6 pixels above a
// 16-pixel text band, with the cap line at the value (1 at the top). Pure.

#include "ambrisk/widgets/sliders/slider_track.h"
#include "toolkit/geometry.h"

namespace ambrisk {

struct DrawbarGeometry {
  float top = 0.0f;     // T
  float length = 0.0f;  // M, 0 when the bounds are 28 high or less
  float bottom = 0.0f;  // B = T + M
  float center_x = 0.0f;
};

DrawbarGeometry drawbar_geometry(const toolkit::Rect& bounds);
SliderTrack drawbar_track(const DrawbarGeometry& geometry);
// The cap's centre line for a value: T + (1 − v) · M.
float drawbar_cap_y(const DrawbarGeometry& geometry, float value);

inline constexpr float DRAWBAR_CAP_WIDTH = 22.0f;
inline constexpr float DRAWBAR_CAP_HEIGHT = 12.0f;

}  // namespace ambrisk
