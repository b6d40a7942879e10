/*
 * Turns length rules and limits into sizes, one axis at a time and without any state. A container
 * first widens its rules by its children, then constrains the limits, insets them if it has
 * padding, and resolves its size once the children are measured. The same rules must go to both
 * constraining and resolving, or the children are measured against different limits than the
 * container.
 */
#include "toolkit/layout/layout_rules.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

float clamp_into(float value, float min, float max) { return std::min(std::max(value, min), max); }

LengthRule widen(LengthRule own, bool child_fills) {
  // Only Shrink gives way to a filling child; a Fixed length stays as set.
  if (own.kind == LengthRule::Kind::Shrink && child_fills) return LengthRule::fill();
  return own;
}

// A fixed rule pins the axis to its length within the limits.
void pin_fixed(const LengthRule& rule, float& min, float& max) {
  if (rule.kind != LengthRule::Kind::Fixed) return;
  // Minimum and maximum become equal, so the children are offered the final length: a fixed 300
  // within 0 to 200 pins both to 200.
  const float length = clamp_into(rule.value, min, max);
  min = length;
  max = length;
}

}  // namespace

float resolve_length(const LengthRule& rule, float min, float max, float intrinsic) {
  switch (rule.kind) {
    case LengthRule::Kind::Fixed:
      return clamp_into(rule.value, min, max);
    case LengthRule::Kind::Fill:
    case LengthRule::Kind::FillPortion:
      // An infinite maximum would make the box infinite, so the content decides instead: content
      // of 40 with a minimum of 60 gives 60.
      if (std::isfinite(max)) return max;
      return std::max(min, intrinsic);
    case LengthRule::Kind::Shrink:
      break;
  }
  return clamp_into(intrinsic, min, max);
}

Size resolve_size(const SizeRules& rules, const SizeLimits& limits, Size intrinsic) {
  return {resolve_length(rules.width, limits.min.width, limits.max.width, intrinsic.width),
          resolve_length(rules.height, limits.min.height, limits.max.height, intrinsic.height)};
}

SizeRules widen_by_children(SizeRules own, const SizeRules* child_estimates, std::size_t count) {
  bool width_fills = false;
  bool height_fills = false;
  for (std::size_t i = 0; i < count; ++i) {
    width_fills = width_fills || child_estimates[i].width.fills();
    height_fills = height_fills || child_estimates[i].height.fills();
  }
  return {widen(own.width, width_fills), widen(own.height, height_fills)};
}

SizeLimits constrain_limits(const SizeLimits& limits, const SizeRules& own, Size max_size) {
  SizeLimits result = limits;
  // The minimum wins over a smaller maximum size, which keeps the range from inverting. This runs
  // before the pinning so that the cap also holds for fixed lengths: a fixed 300 with a maximum of
  // 200 becomes 200.
  result.max.width = std::max(result.min.width, std::min(result.max.width, max_size.width));
  result.max.height = std::max(result.min.height, std::min(result.max.height, max_size.height));
  pin_fixed(own.width, result.min.width, result.max.width);
  pin_fixed(own.height, result.min.height, result.max.height);
  return result;
}

SizeLimits inset_limits(const SizeLimits& limits, const Padding& padding) {
  // Stops at zero when the padding is larger than the limit, and infinity less a finite padding
  // remains infinity.
  const auto shrink = [](float value, float amount) { return std::max(0.0f, value - amount); };
  return {{shrink(limits.min.width, padding.horizontal()), shrink(limits.min.height, padding.vertical())},
          {shrink(limits.max.width, padding.horizontal()), shrink(limits.max.height, padding.vertical())}};
}

float align_offset(Alignment alignment, float available, float extent) {
  switch (alignment) {
    case Alignment::Start:
      break;
    case Alignment::Center:
      // Negative when the child is larger than the space: an extent of 100 in 80 starts at -10 and
      // overhangs both sides equally.
      return (available - extent) * 0.5f;
    case Alignment::End:
      return available - extent;
  }
  return 0.0f;
}

}  // namespace toolkit
