/*
 * Finds the top-left corner of a tip box beside its child, clamped to the window.
 */
#include "toolkit/widgets/tip_frame.h"

#include <algorithm>

namespace toolkit {

Point place_tip(const Rect& child, Size tip, float gap, Size window) {
  const float x = std::clamp(child.center().x - tip.width * 0.5f, 0.0f, std::max(0.0f, window.width - tip.width));
  const float below = child.bottom() + gap;
  const float above = child.y - gap - tip.height;
  // Goes above only if below overflows and above fits: in a window 100 high, a child from 70 to 90
  // with gap 4 and a tip 20 high gives 46.
  const float y = below + tip.height <= window.height || above < 0.0f ? below : above;
  return {x, std::clamp(y, 0.0f, std::max(0.0f, window.height - tip.height))};
}

}  // namespace toolkit
