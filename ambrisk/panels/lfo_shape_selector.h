#pragma once

// The LFO shape of a chorus or flanger as two wave icons, sine then triangle, in an 84-pixel segmented
// control.

#include <cstdint>
#include <vector>

#include "ambrisk/widgets/segmented/segmented.h"
#include "framework/params/enum_parameter.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

// Shape 1 is the triangle (phase 0 at 0, peak 1 at a quarter); any other shape the sine.
float lfo_shape_wave(std::uint8_t shape, float phase);
// One wave-icon option per shape value, in the list's order.
std::vector<SegmentOption> lfo_shape_preview(const std::vector<std::uint8_t>& shapes);
toolkit::Element<ParamEdit> lfo_shape_selector(framework::EnumParameter& shape);

}  // namespace ambrisk
