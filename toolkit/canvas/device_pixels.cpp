#include "toolkit/canvas/device_pixels.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

// Far beyond any window; keeps the rounding inside int for any finite input.
constexpr float kMaxDeviceCoordinate = 1.0e7f;

int to_device(float logical, float scale) {
  return int(std::lround(std::clamp(logical * scale, -kMaxDeviceCoordinate, kMaxDeviceCoordinate)));
}

// Extents up to this many logical pixels are hairlines: they keep one device thickness wherever
// they sit, instead of rounding their two edges apart (1 or 2 pixels at scale 1.75, say).
constexpr float kHairlineExtent = 1.0f;

// Rounds both edges, so neighbours share them; a positive extent keeps at least one pixel.
void snap_span(float start, float extent, float scale, int& from, int& to) {
  from = to_device(start, scale);
  to = extent <= kHairlineExtent ? from + to_device(extent, scale) : to_device(start + extent, scale);
  if (extent > 0.0f && to <= from) to = from + 1;
}

}  // namespace

int snap_blur_to_device(float logical_radius, float scale) {
  return int(std::lround(std::max(0.0f, logical_radius) * scale));
}

DeviceRect snap_to_device(const Rect& logical, float scale) {
  DeviceRect device;
  snap_span(logical.x, logical.width, scale, device.x0, device.x1);
  snap_span(logical.y, logical.height, scale, device.y0, device.y1);
  return device;
}

int snap_width_to_device(float logical_width, float scale) {
  if (!(logical_width > 0.0f)) return 0;
  return std::max(1, to_device(logical_width, scale));
}

CornerRadii device_radii(const CornerRadii& logical, float scale, const DeviceRect& bounds) {
  const float limit = 0.5f * float(std::min(bounds.width(), bounds.height()));
  CornerRadii device{};
  for (std::size_t i = 0; i < device.size(); ++i) device[i] = std::clamp(logical[i] * scale, 0.0f, limit);
  return device;
}

}  // namespace toolkit
