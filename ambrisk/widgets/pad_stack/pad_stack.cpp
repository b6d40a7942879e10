#include "ambrisk/widgets/pad_stack/pad_stack.h"

#include <algorithm>
#include <cmath>

namespace ambrisk {

namespace {

using toolkit::LayoutBox;
using toolkit::SizeLimits;

// Inside a scrolling container neither axis bounds the square.
constexpr float kUnboundedSide = 240.0f;

bool bounded(float length) { return std::isfinite(length); }

float candidate_side(float width, float remaining) {
  if (!bounded(width) && !bounded(remaining)) return kUnboundedSide;
  if (!bounded(width)) return std::max(remaining, 0.0f);
  if (!bounded(remaining)) return std::max(width, 0.0f);
  return std::max(std::min(width, remaining), 0.0f);
}

float capped_side(float side, float cap) { return std::isnan(cap) ? side : std::min(side, cap); }

}  // namespace

LayoutBox layout_pad_stack(const PadStackMetrics& metrics, const SizeLimits& limits,
                           const std::function<LayoutBox(std::size_t, const SizeLimits&)>& layout_child) {
  const float width = limits.max.width;
  const float height = limits.max.height;
  const SizeLimits loose = SizeLimits::loose({width, height});
  const float start_height = layout_child(0, loose).bounds.height;
  const float end_height = layout_child(2, loose).bounds.height;
  const float remaining = height - start_height - end_height - 2.0f * metrics.spacing;
  const float side = capped_side(candidate_side(width, remaining), metrics.max_side);

  LayoutBox start = layout_child(0, {{side, 0.0f}, {side, start_height}});
  LayoutBox middle = layout_child(1, {{side, 0.0f}, {side, side}}).moved_to({0.0f, start_height + metrics.spacing});
  LayoutBox end = layout_child(2, {{side, 0.0f}, {side, end_height}})
                      .moved_to({0.0f, start_height + side + 2.0f * metrics.spacing});
  const float total = start_height + side + end_height + 2.0f * metrics.spacing;
  return {{0.0f, 0.0f, side, total}, {std::move(start), std::move(middle), std::move(end)}};
}

}  // namespace ambrisk
