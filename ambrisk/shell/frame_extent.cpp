#include "ambrisk/shell/frame_extent.h"

#include <algorithm>
#include <cmath>

namespace ambrisk {

DeviceExtent frame_extent(DeviceExtent window, toolkit::Size smallest_layout, float scale) {
  const auto device = [scale](float logical) { return static_cast<uint32_t>(std::lround(logical * scale)); };
  return {std::max(window.width, device(smallest_layout.width)),
          std::max(window.height, device(smallest_layout.height))};
}

toolkit::Size layout_size(DeviceExtent frame, float scale) {
  return {static_cast<float>(frame.width) / scale, static_cast<float>(frame.height) / scale};
}

}  // namespace ambrisk
