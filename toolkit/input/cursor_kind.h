#pragma once

// The mouse pointer shapes a widget can ask for. The values are ordered: a container asking its
// children takes the greatest.

#include <cstdint>

namespace toolkit {

enum class CursorKind : std::uint8_t {
  Default = 0,
  PointingHand = 5,
  Crosshair = 9,
  Grab = 16,
  Grabbing = 17,
  ResizeVertical = 19,
};

}  // namespace toolkit
