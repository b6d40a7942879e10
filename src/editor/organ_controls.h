#pragma once
// The organ page's controls with the page's common settings, publishing editor messages: knobs 36
// across with their caption in "Geist" at 11 in ACCENT, rocker switches, and segmented rows in "Geist"
// at 11. Built at every view build; window thread.
#include <string>
#include <string_view>
#include <vector>

#include "framework/params/parameter_ref.h"
#include "src/editor/organ_blocks.h"
#include "toolkit/layout_types.h"

namespace vornikel {

// The ivory of the Continental's footage drawbar caps and of every rocker tab not coloured otherwise.
inline constexpr toolkit::Color kIvory{0.93f, 0.92f, 0.89f, 1.0f};

OrganElement organ_knob(framework::FloatParameter& parameter, std::string_view caption, bool disabled = false);
OrganElement organ_toggle(framework::BoolParameter& parameter, std::string_view label, toolkit::Color tab_colour,
                          bool disabled = false);
OrganElement organ_segmented(framework::ParameterRef parameter, std::vector<std::string> options,
                             toolkit::LengthRule width);

}  // namespace vornikel
