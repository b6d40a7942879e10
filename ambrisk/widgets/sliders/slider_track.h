#pragma once

// The track a slider measures the pointer against: where it starts along its axis and how long it is.
// A vertical track has its value 1 at the top, a horizontal one at the right. Pure.

#include "ambrisk/widgets/sliders/slider_drag.h"
#include "toolkit/geometry.h"

namespace ambrisk {

struct SliderTrack {
  enum class Axis { Horizontal, Vertical };

  Axis axis = Axis::Horizontal;
  float start = 0.0f;   // left end (horizontal) or top end (vertical)
  float length = 0.0f;  // 0 for a track with no room: every pointer value is then 0
};

// The normalized value under the pointer, clamped to 0..1.
float track_pointer_value(const SliderTrack& track, toolkit::Point p);
// The change a fine drag makes for this motion: a tenth of the plain rate, so a full sweep takes ten
// track lengths.
float track_fine_change(const SliderTrack& track, PointerMotion motion);

inline constexpr float SLIDER_FINE_FACTOR = 0.1f;

}  // namespace ambrisk
