/*
 * Maps normalized pairs to pixels and back, turning Y over because screen y grows downward.
 * Placing the puck and reading the cursor are inverses on one rectangle, while a fine step adds
 * scaled travel to the values it is given. The tooltip box is computed from a character count,
 * without measuring text.
 */
#include "ambrisk/widgets/xy_pad/xy_pad_geometry.h"

#include <algorithm>

#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Point;
using toolkit::Rect;

constexpr float kMargin = 16.0f;
constexpr float kFineFactor = 0.1f;
constexpr float kTooltipTextSize = 11.0f;
constexpr float kCharWidth = 0.6f * kTooltipTextSize;  // Geist Mono's advance
constexpr float kTooltipPadding = 8.0f;
constexpr float kTooltipHeight = 42.0f;
constexpr float kTooltipOffset = 18.0f;  // right of the puck
constexpr float kTooltipRise = 54.0f;    // its top above the puck
constexpr float kTooltipDrop = 16.0f;    // its top below the puck, when flipped
constexpr float kEdgeGap = 4.0f;

float unit(float v) { return drevolt::safe_clamp(v, 0.0f, 1.0f); }

}  // namespace

// The 1 px floor keeps the divisions by width and height below from meeting zero when the bounds
// are 32 px or less.
Rect xy_pad_area(const Rect& bounds) {
  return {bounds.x + kMargin, bounds.y + kMargin, std::max(bounds.width - 2.0f * kMargin, 1.0f),
          std::max(bounds.height - 2.0f * kMargin, 1.0f)};
}

Point xy_pad_point(const Rect& pad, XyValues values) {
  return {pad.x + values.x * pad.width, pad.y + (1.0f - values.y) * pad.height};
}

XyValues xy_values_at(const Rect& pad, Point cursor) {
  return {unit((cursor.x - pad.x) / pad.width), unit(1.0f - (cursor.y - pad.y) / pad.height)};
}

XyValues xy_fine_values(const Rect& pad, XyValues values, Point from, Point to) {
  return {unit(values.x + (to.x - from.x) / pad.width * kFineFactor),
          unit(values.y - (to.y - from.y) / pad.height * kFineFactor)};
}

Rect xy_tooltip_box(const Rect& bounds, Point puck, std::size_t characters) {
  // Ten characters give 10 * 6.6 + 16 = 82 px.
  const float width = static_cast<float>(characters) * kCharWidth + 2.0f * kTooltipPadding;
  float x = puck.x + kTooltipOffset;
  if (bounds.right() - kEdgeGap < x + width) x = puck.x - kTooltipOffset - width;
  // Comes after the flip, so the left edge wins when neither side has room.
  x = std::max(x, bounds.x + kEdgeGap);
  float y = puck.y - kTooltipRise;
  // With the bounds' top at 0 and the puck at 40, the top would be -14, so it becomes 56.
  if (y < bounds.y + kEdgeGap) y = puck.y + kTooltipDrop;
  return {x, y, width, kTooltipHeight};
}

}  // namespace ambrisk
