#pragma once
// How large a window's frame is laid out and drawn. A window smaller than the layout's smallest
// size shows the top-left part of that layout, drawn whole, rather than a squeezed layout whose
// panels overprint each other.
#include <cstdint>

#include "toolkit/geometry.h"

namespace ambrisk {

struct DeviceExtent {
  uint32_t width = 0;  // device pixels
  uint32_t height = 0;
  friend bool operator==(const DeviceExtent&, const DeviceExtent&) = default;
};

// A logical size at `scale` (positive, finite), each side rounded to the nearest device pixel.
DeviceExtent device_extent(toolkit::Size logical, float scale);

// The frame for a window of `window` at `scale` (positive, finite): each side the larger of the
// window's and the smallest layout's (logical, rounded to device pixels). A zero smallest size
// leaves the frame the window's.
DeviceExtent frame_extent(DeviceExtent window, toolkit::Size smallest_layout, float scale);

// The logical size the program is laid out at over that frame.
toolkit::Size layout_size(DeviceExtent frame, float scale);

}  // namespace ambrisk
