#include "toolkit/canvas/chevron_icon.h"

#include <algorithm>

namespace toolkit {
namespace {

// In ems, from the icon's pen position on the baseline: the chevron sits in the middle of the em
// across, and around the middle of a capital's height, like an icon font's arrow.
constexpr float kCenterX = 0.5f;
constexpr float kCenterAboveBaseline = 0.33f;
constexpr float kHalfWidth = 0.25f;
constexpr float kHalfHeight = 0.125f;

}  // namespace

ShapePath chevron_path(float x, float baseline, float size) {
  const float cx = x + kCenterX * size;
  const float cy = baseline - kCenterAboveBaseline * size;
  ShapePath path;
  path.move_to({cx - kHalfWidth * size, cy - kHalfHeight * size})
      .line_to({cx, cy + kHalfHeight * size})
      .line_to({cx + kHalfWidth * size, cy - kHalfHeight * size});
  return path;
}

float chevron_stroke_width(float size) { return std::max(1.0f, 0.1f * size); }

}  // namespace toolkit
