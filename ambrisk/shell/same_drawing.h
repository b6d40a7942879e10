#pragma once
#include <vector>

#include "toolkit/recording_painter.h"

namespace ambrisk {

using RecordedFrame = std::vector<toolkit::RecordingPainter::Call>;

// True when two recorded frames draw exactly the same: the same calls with the same values in
// the same order. A cached geometry counts as the same by its cache id and revision.
bool same_drawing(const RecordedFrame& a, const RecordedFrame& b);

}  // namespace ambrisk
