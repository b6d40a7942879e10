/*
 * Places the track from the bounds and converts a value to an x on it; the inset equals half the
 * thumb, so the thumb stays inside at both ends.
 */
#include "ambrisk/widgets/sliders/param_slider_geometry.h"

#include <algorithm>

namespace ambrisk {

namespace {

constexpr float kInset = 6.0f;

}  // namespace

ParamSliderGeometry param_slider_geometry(const toolkit::Rect& bounds) {
  return {bounds.x + kInset, std::max(bounds.width - 2.0f * kInset, 1.0f), bounds.y + bounds.height - kInset};
}

SliderTrack param_slider_track(const ParamSliderGeometry& geometry) {
  return {SliderTrack::Axis::Horizontal, geometry.left, geometry.length};
}

float param_slider_thumb_x(const ParamSliderGeometry& geometry, float value) {
  return geometry.left + value * geometry.length;
}

// Below a 15-pixel label row, 31 leaves a 4-pixel gap above the 12-pixel thumb.
float param_slider_natural_height(bool has_label) { return has_label ? 31.0f : 12.0f; }

}  // namespace ambrisk
