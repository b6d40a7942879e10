#pragma once
#include "toolkit/geometry.h"

namespace shell_demo {

// Where the demo's parts sit in a window of a logical size: the input and the button in the top
// row, the drag area below on the left, the last event's label beside it.
struct DemoLayout {
  toolkit::Rect input;
  toolkit::Rect button;
  toolkit::Rect drag_area;
  toolkit::Rect last_event;
};

inline DemoLayout demo_layout(toolkit::Size size) {
  const float gap = 10;
  const float half = (size.width - 3 * gap) / 2;
  const float row = 30;
  return {{gap, gap, half, row},
          {2 * gap + half, gap, half, row},
          {gap, 2 * gap + row, half, size.height - 3 * gap - row},
          {2 * gap + half, 2 * gap + row, half, size.height - 3 * gap - row}};
}

}  // namespace shell_demo
