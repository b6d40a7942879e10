#pragma once

// The layout of a row or column (rules 4 to 8 of layout_rules.h), apart from the widgets: the stack
// calls back to lay out child i within limits.

#include <cstddef>
#include <functional>
#include <limits>
#include <vector>

#include "toolkit/layout/layout_rules.h"
#include "toolkit/layout_types.h"

namespace toolkit {

enum class Axis : unsigned char { Horizontal, Vertical };

struct StackSettings {
  Axis axis = Axis::Horizontal;
  float spacing = 0.0f;
  Padding padding;
  SizeRules rules;  // the stack's own rules, before widening by its children
  float max_width = std::numeric_limits<float>::infinity();
  Alignment cross_alignment = Alignment::Start;
};

using LayoutChildAt = std::function<LayoutBox(std::size_t index, const SizeLimits& limits)>;

// The stack's box, its origin at (0, 0), with one child box per estimate in order.
LayoutBox layout_stack(const StackSettings& settings, const SizeLimits& limits,
                       const std::vector<SizeRules>& child_estimates, const LayoutChildAt& layout_child);

}  // namespace toolkit
