#pragma once

// The parameter slider's geometry: a horizontal track inset 6 pixels at each end (at least 1 long),
// hugging the bottom of the bounds, and the thumb at the value. Pure.

#include "ambrisk/widgets/sliders/slider_track.h"
#include "toolkit/geometry.h"

namespace ambrisk {

struct ParamSliderGeometry {
  float left = 0.0f;    // L
  float length = 0.0f;  // W
  float center_y = 0.0f;
};

ParamSliderGeometry param_slider_geometry(const toolkit::Rect& bounds);
SliderTrack param_slider_track(const ParamSliderGeometry& geometry);
float param_slider_thumb_x(const ParamSliderGeometry& geometry, float value);
// The height without a fixed rule: room for the label row, or the track alone.
float param_slider_natural_height(bool has_label);

inline constexpr float PARAM_SLIDER_THUMB = 12.0f;

}  // namespace ambrisk
