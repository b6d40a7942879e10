/*
 * Turns the bounds into a track, and a value into a height on it; value 1 is at the top because y
 * grows downward.
 */
#include "ambrisk/widgets/sliders/drawbar_slider_geometry.h"

#include <algorithm>

namespace ambrisk {

namespace {

constexpr float kTrackTop = 6.0f;
// 6 above the track, 6 below it and the 16-pixel text band.
constexpr float kReserved = 28.0f;

}  // namespace

DrawbarGeometry drawbar_geometry(const toolkit::Rect& bounds) {
  const float top = bounds.y + kTrackTop;
  // A height of 128 gives a track from 6 to 106, where value 0.25 puts the cap at 81.
  const float length = std::max(0.0f, bounds.height - kReserved);
  return {top, length, top + length, bounds.x + bounds.width / 2.0f};
}

SliderTrack drawbar_track(const DrawbarGeometry& geometry) {
  return {SliderTrack::Axis::Vertical, geometry.top, geometry.length};
}

float drawbar_cap_y(const DrawbarGeometry& geometry, float value) {
  return geometry.top + (1.0f - value) * geometry.length;
}

}  // namespace ambrisk
