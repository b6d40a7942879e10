#pragma once

// A rectangle in whole device pixels (the window's own pixels, after the scale factor): what a frame's
// damage, its tiles and its clips are counted in. x1 and y1 lie just past the last pixel.

#include <algorithm>

namespace toolkit {

struct DeviceRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(width()) * height(); }

  // The pixels both hold; empty when they do not meet.
  DeviceRect intersected(const DeviceRect& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
  }
  // The smallest rectangle that holds both; an empty one adds nothing.
  DeviceRect united(const DeviceRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
  }
  bool meets(const DeviceRect& other) const { return !intersected(other).empty(); }

  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

}  // namespace toolkit
