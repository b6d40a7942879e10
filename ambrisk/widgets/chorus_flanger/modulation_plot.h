#pragma once

// The plot rectangle the chorus and flanger views share inside their inset panel: room on the left for
// the axis labels and above for the captions.

#include <algorithm>

#include "toolkit/geometry.h"

namespace ambrisk {

inline toolkit::Rect modulation_plot_area(const toolkit::Rect& bounds) {
  return {bounds.x + 38.0f, bounds.y + 22.0f, std::max(std::max(bounds.width - 16.0f, 1.0f) - 34.0f, 1.0f),
          std::max(std::max(bounds.height - 16.0f, 1.0f) - 30.0f, 1.0f)};
}

}  // namespace ambrisk
