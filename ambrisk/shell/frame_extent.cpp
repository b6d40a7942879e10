/*
 * Converts between logical sizes and device pixels, so that a window smaller than the smallest
 * layout still gets a frame that holds it whole.
 */
#include "ambrisk/shell/frame_extent.h"

#include <algorithm>
#include <cmath>

namespace ambrisk {

DeviceExtent device_extent(toolkit::Size logical, float scale) {
  // At scale 1.25 a length of 101 gives 126.25, so 126; halves round away from zero.
  const auto device = [scale](float length) { return static_cast<uint32_t>(std::lround(length * scale)); };
  return {device(logical.width), device(logical.height)};
}

DeviceExtent frame_extent(DeviceExtent window, toolkit::Size smallest_layout, float scale) {
  const DeviceExtent smallest = device_extent(smallest_layout, scale);
  return {std::max(window.width, smallest.width), std::max(window.height, smallest.height)};
}

toolkit::Size layout_size(DeviceExtent frame, float scale) {
  return {static_cast<float>(frame.width) / scale, static_cast<float>(frame.height) / scale};
}

}  // namespace ambrisk
