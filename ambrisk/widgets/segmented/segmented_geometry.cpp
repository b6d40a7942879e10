/*
 * Divides a row into equal segments and maps points and normalized values back to option indices.
 * The hit test asks the placement function for its rectangles, so drawn and pressed areas agree
 * wherever both use it.
 */
#include "ambrisk/widgets/segmented/segmented_geometry.h"

#include <algorithm>
#include <cmath>

namespace ambrisk {

namespace {

constexpr float kInset = 2.0f;
constexpr float kGap = 2.0f;

}  // namespace

toolkit::Rect segment_rect(const toolkit::Rect& bounds, std::size_t count, std::size_t index) {
  const float n = static_cast<float>(std::max<std::size_t>(count, 1));
  // With four segments, a bounds width of 110 loses 4 to insets and 6 to gaps, leaving 25 each.
  const float width = (bounds.width - 2.0f * kInset - kGap * (n - 1.0f)) / n;
  return {bounds.x + kInset + static_cast<float>(index) * (width + kGap), bounds.y + kInset, width,
          bounds.height - 2.0f * kInset};
}

std::optional<std::size_t> segment_at(const toolkit::Rect& bounds, std::size_t count, toolkit::Point p) {
  if (!(p.y >= bounds.y + kInset && p.y < bounds.y + bounds.height - kInset)) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    if (segment_rect(bounds, count, i).contains(p)) return i;
  }
  return std::nullopt;
}

std::size_t option_for_value(float normalized, std::uint32_t steps) {
  const std::uint32_t s = std::max<std::uint32_t>(steps, 1);
  const float product = std::round(normalized * static_cast<float>(s));
  // Casting a negative or not-a-number float to an unsigned type is undefined, so both leave here.
  if (!(product > 0.0f)) return 0;
  return std::min<std::size_t>(static_cast<std::size_t>(product), s);
}

}  // namespace ambrisk
