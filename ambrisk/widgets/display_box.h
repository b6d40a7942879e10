#pragma once

// The layout every display-only plot shares: its width and height rules resolved against the limits
// with no intrinsic size and no children.

#include "toolkit/layout/layout_rules.h"
#include "toolkit/layout_types.h"

namespace ambrisk {

inline toolkit::LayoutBox display_box(const toolkit::SizeRules& rules, const toolkit::SizeLimits& limits) {
  const toolkit::Size size = toolkit::resolve_size(rules, limits, {});
  return {{0.0f, 0.0f, size.width, size.height}, {}};
}

}  // namespace ambrisk
