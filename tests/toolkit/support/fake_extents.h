#pragma once
// A canvas's extents without fonts, for the paint layer's tests: a line's ink is 6 pixels a
// character wide and its size high, centred on its y from its x; clips round out to whole pixels;
// a shadow spreads by twice its device blur plus 3, so tests can tell the margin from the radius.
#include <cmath>

#include "toolkit/paint/paint_extents.h"

namespace toolkit::test {

class FakeExtents final : public PaintExtents {
 public:
  Rect text_ink(const TextRecord& text) const override {
    if (text.content.empty()) return {};
    return {text.position.x, text.position.y - 0.5f * text.size, 6.0f * float(text.content.size()), text.size};
  }
  DeviceRect clip_pixels(const Rect& b, float scale) const override {
    if (!std::isfinite(b.x + b.y + b.width + b.height)) return {};
    return {int(std::floor(b.x * scale)), int(std::floor(b.y * scale)), int(std::ceil((b.x + b.width) * scale)),
            int(std::ceil((b.y + b.height) * scale))};
  }
  int shadow_margin(float blur_radius, float scale) const override {
    return blur_radius > 0.0f ? 2 * int(std::lround(blur_radius * scale)) + 3 : 0;
  }
};

}  // namespace toolkit::test
