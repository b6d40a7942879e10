/*
 * Computes a row or column in one pass along the main axis and a correction across it.
 * layout_stack narrows the limits by the stack's rules, maximum width and padding, then split_main
 * sizes the children and content_cross finds how thick the content is. From these comes the
 * stack's own size, after which children that fill the cross axis are fitted to it and every box
 * is moved into place. Axes maps main and cross to width and height, so the same code serves both
 * directions.
 */
#include "toolkit/layout/stack_layout.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// Reads and writes sizes along the stack's main and cross axes.
struct Axes {
  Axis axis;

  float main(Size s) const { return axis == Axis::Horizontal ? s.width : s.height; }
  float cross(Size s) const { return axis == Axis::Horizontal ? s.height : s.width; }
  const LengthRule& main(const SizeRules& r) const { return axis == Axis::Horizontal ? r.width : r.height; }
  const LengthRule& cross(const SizeRules& r) const { return axis == Axis::Horizontal ? r.height : r.width; }
  // For a vertical stack, main 30 and cross 100 give a width of 100 and a height of 30.
  Size size(float main, float cross) const { return axis == Axis::Horizontal ? Size{main, cross} : Size{cross, main}; }
  Point point(float main, float cross) const {
    return axis == Axis::Horizontal ? Point{main, cross} : Point{cross, main};
  }
  float main_before(const Padding& p) const { return axis == Axis::Horizontal ? p.left : p.top; }
  float cross_before(const Padding& p) const { return axis == Axis::Horizontal ? p.top : p.left; }
  float main_padding(const Padding& p) const { return axis == Axis::Horizontal ? p.horizontal() : p.vertical(); }
  float cross_padding(const Padding& p) const { return axis == Axis::Horizontal ? p.vertical() : p.horizontal(); }
};

struct Split {
  // Indexed like the estimates, not in the order the children were laid out; positions are set
  // later by layout_stack.
  std::vector<LayoutBox> boxes;
  float content_main = 0.0f;
};

float portion_total(const Axes& axes, const std::vector<SizeRules>& estimates) {
  float total = 0.0f;
  for (const SizeRules& rules : estimates) total += axes.main(rules).portion();
  return total;
}

// Rule 5: non-filling children first, then the filling ones share the rest by portion.
Split split_main(const Axes& axes, const StackSettings& settings, const SizeLimits& inner,
                 const std::vector<SizeRules>& estimates, const LayoutChildAt& layout_child) {
  Split split;
  split.boxes.resize(estimates.size());
  // The empty case is tested first because size() - 1 would wrap around on an unsigned zero.
  const float gaps = settings.spacing * static_cast<float>(estimates.empty() ? 0 : estimates.size() - 1);
  float remaining = axes.main(inner.max) - gaps;
  const float cross_max = axes.cross(inner.max);
  for (std::size_t i = 0; i < estimates.size(); ++i) {
    if (axes.main(estimates[i]).fills()) continue;
    // Earlier children have first claim on the space. Once it is used up, remaining may go
    // negative, but the limit offered stops at zero.
    const SizeLimits limits{{0.0f, 0.0f}, axes.size(std::max(0.0f, remaining), cross_max)};
    split.boxes[i] = layout_child(i, limits);
    remaining -= axes.main(split.boxes[i].bounds.size());
  }
  const float total = portion_total(axes, estimates);
  for (std::size_t i = 0; i < estimates.size(); ++i) {
    const float portion = axes.main(estimates[i]).portion();
    // A fill portion of 0 is skipped in both passes and keeps its default box here.
    if (portion <= 0.0f) continue;
    // With 400 available, spacing 10 and three children, one fixed at 80 and two with portions 1
    // and 2, 300 remains and the shares are 100 and 200. An unbounded remainder is passed on
    // undivided.
    const float share = std::isfinite(remaining) ? std::max(0.0f, remaining) * portion / total : remaining;
    split.boxes[i] = layout_child(i, {{0.0f, 0.0f}, axes.size(share, cross_max)});
  }
  // Adds up the sizes the children actually took, which can be less than their shares.
  for (const LayoutBox& box : split.boxes) split.content_main += axes.main(box.bounds.size());
  split.content_main += gaps;
  return split;
}

// Rule 8: the cross extent of the content.
float content_cross(const Axes& axes, const std::vector<SizeRules>& estimates, const std::vector<LayoutBox>& boxes) {
  float fixed_cross = 0.0f;
  float any_cross = 0.0f;
  bool any_fixed = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const float extent = axes.cross(boxes[i].bounds.size());
    any_cross = std::max(any_cross, extent);
    if (!axes.cross(estimates[i]).fills()) {
      fixed_cross = std::max(fixed_cross, extent);
      any_fixed = true;
    }
  }
  // Children that fill the cross axis count only when no other kind exists. In a row with a 20
  // high label and a filling child that took 50, the result is 20. The flag, not a zero test, lets
  // a child of zero extent decide too.
  return any_fixed ? fixed_cross : any_cross;
}

}  // namespace

LayoutBox layout_stack(const StackSettings& settings, const SizeLimits& limits,
                       const std::vector<SizeRules>& child_estimates, const LayoutChildAt& layout_child) {
  const Axes axes{settings.axis};
  const SizeRules own = widen_by_children(settings.rules, child_estimates.data(), child_estimates.size());
  // The maximum width caps the width on either axis; height gets no such cap.
  const SizeLimits outer =
      constrain_limits(limits, own, {settings.max_width, std::numeric_limits<float>::infinity()});
  const SizeLimits inner = inset_limits(outer, settings.padding);

  Split split = split_main(axes, settings, inner, child_estimates, layout_child);
  const float intrinsic_cross = content_cross(axes, child_estimates, split.boxes);
  const Size intrinsic = axes.size(split.content_main + axes.main_padding(settings.padding),
                                   intrinsic_cross + axes.cross_padding(settings.padding));
  const Size size = resolve_size(own, outer, intrinsic);
  const float cross_inner = std::max(0.0f, axes.cross(size) - axes.cross_padding(settings.padding));

  LayoutBox stack{{0.0f, 0.0f, size.width, size.height}, {}};
  float main_at = axes.main_before(settings.padding);
  for (std::size_t i = 0; i < split.boxes.size(); ++i) {
    LayoutBox& box = split.boxes[i];
    // The stack's cross size is known only now, so a filling child of another extent is laid out
    // again. Its main size is pinned as both minimum and maximum, which keeps the split from the
    // first pass valid.
    if (axes.cross(child_estimates[i]).fills() && axes.cross(box.bounds.size()) != cross_inner) {
      const float main = axes.main(box.bounds.size());
      box = layout_child(i, {axes.size(main, 0.0f), axes.size(main, cross_inner)});
    }
    const float cross_at = axes.cross_before(settings.padding) +
                           align_offset(settings.cross_alignment, cross_inner, axes.cross(box.bounds.size()));
    // Only the child's own bounds change, as its descendants are relative to it; the rvalue
    // overload avoids copying that subtree.
    stack.children.push_back(std::move(box).moved_to(axes.point(main_at, cross_at)));
    // Reads the size from the stored box, since box has been moved from. With padding 8, spacing
    // 10 and a first child of 80, the second starts at 98.
    main_at += axes.main(stack.children.back().bounds.size()) + settings.spacing;
  }
  return stack;
}

}  // namespace toolkit
