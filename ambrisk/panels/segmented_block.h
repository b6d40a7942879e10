#pragma once

// Segmented controls as the effect panels place them: 6 pixels of air above and below, the frame
// hugging the control unless the control fills.

#include <string_view>
#include <vector>

#include "ambrisk/widgets/segmented/segmented.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

toolkit::Element<ParamEdit> segmented_block(SegmentedControl control);
// Text options of the given fixed width, in "Geist" at 11, in ACCENT.
toolkit::Element<ParamEdit> text_segments(framework::ParameterRef parameter, const std::vector<std::string_view>& texts,
                                          float width);

}  // namespace ambrisk
