/*
 * Sizes two containers whose children may overlap: a stack sharing one origin, and a box holding
 * one child at an offset. Both apply their own rules to the limits, lay out the children without a
 * minimum, and resolve their own size from the extent those children cover.
 */
#include <algorithm>

#include "toolkit/layout/layer_stack.h"
#include "toolkit/layout/pinned_box.h"

namespace toolkit {

LayoutBox layout_layers(const SizeRules& own, const SizeLimits& limits, const std::vector<SizeRules>& child_estimates,
                        const std::function<LayoutBox(std::size_t index, const SizeLimits&)>& layout_child) {
  const SizeRules rules = widen_by_children(own, child_estimates.data(), child_estimates.size());
  const SizeLimits outer = constrain_limits(limits, rules, limits.max);
  LayoutBox stack;
  Size content;
  for (std::size_t i = 0; i < child_estimates.size(); ++i) {
    stack.children.push_back(layout_child(i, SizeLimits::loose(outer.max)));
    // Each axis keeps its own maximum: layers of 100 by 20 and 40 by 60 give a content of 100 by
    // 60.
    content.width = std::max(content.width, stack.children.back().bounds.width);
    content.height = std::max(content.height, stack.children.back().bounds.height);
  }
  const Size size = resolve_size(rules, outer, content);
  stack.bounds = {0.0f, 0.0f, size.width, size.height};
  return stack;
}

LayoutBox layout_pinned(const SizeRules& own, Point offset, const SizeLimits& limits,
                        const std::function<LayoutBox(const SizeLimits&)>& layout_child) {
  const SizeLimits outer = constrain_limits(limits, own, limits.max);
  // An offset past the maximum leaves zero room rather than a negative maximum. Under a maximum of
  // 100, an offset of 30 leaves 70.
  const Size room{std::max(0.0f, outer.max.width - offset.x), std::max(0.0f, outer.max.height - offset.y)};
  LayoutBox child = layout_child(SizeLimits::loose(room));
  const Size size =
      resolve_size(own, outer, {offset.x + child.bounds.width, offset.y + child.bounds.height});
  LayoutBox box{{0.0f, 0.0f, size.width, size.height}, {}};
  box.children.push_back(std::move(child).moved_to(offset));
  return box;
}

}  // namespace toolkit
