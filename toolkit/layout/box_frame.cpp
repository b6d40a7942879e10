/*
 * Lays out one child inside padding and paints the look behind it. Limits travel inwards: the
 * frame's rules and maximum narrow them, then the padding is taken off. Sizes travel back out: the
 * child's size plus padding is resolved against the limits from before the inset.
 */
#include "toolkit/layout/box_frame.h"

namespace toolkit {

void paint_box_look(Painter& painter, const BoxLook& look, const Rect& bounds) {
  // A border needs both width and opacity to count, while a background counts as soon as it is
  // set.
  const bool paints = look.background || (look.border.width > 0.0f && look.border.color.a > 0.0f) ||
                      look.shadow.color.a > 0.0f;
  if (!paints) return;
  painter.fill_quad({bounds, look.border, look.shadow}, look.background.value_or(Color::transparent()));
}

DrawContext inherit_box_look(const DrawContext& context, const BoxLook& look) {
  DrawContext inner = context;
  if (look.text_color) inner.text_color = *look.text_color;
  return inner;
}

WidgetFacts box_frame_facts(const Rect& bounds, const SizeRules& rules, const BoxLook& look) {
  WidgetFacts facts;
  facts.kind = "BoxFrame";
  facts.bounds = bounds;
  facts.rules = rules;
  if (look.background) {
    if (const auto* color = std::get_if<Color>(&*look.background)) facts.colors.push_back(*color);
  }
  if (look.text_color) facts.colors.push_back(*look.text_color);
  return facts;
}

LayoutBox layout_box_frame(const BoxFrameSettings& settings, const SizeLimits& limits, const SizeRules& child_estimate,
                           const std::function<LayoutBox(const SizeLimits&)>& layout_child) {
  const SizeRules own = widen_by_children(settings.rules, &child_estimate, 1);
  const SizeLimits outer = constrain_limits(limits, own, settings.max_size);
  const SizeLimits inner = inset_limits(outer, settings.padding);
  // The child gets no minimum, so it may stay smaller than the frame and leave room for alignment.
  LayoutBox child = layout_child(SizeLimits::loose(inner.max));
  const Size content = child.bounds.size();
  const Size size = resolve_size(
      own, outer, {content.width + settings.padding.horizontal(), content.height + settings.padding.vertical()});
  const Rect inside = Rect{0.0f, 0.0f, size.width, size.height}.inset(settings.padding);
  // With a fixed width of 100, padding of 10 per side and a child 50 wide, centring adds 15 to the
  // left padding, so x is 25.
  const Point at{inside.x + align_offset(settings.align_x, inside.width, content.width),
                 inside.y + align_offset(settings.align_y, inside.height, content.height)};
  LayoutBox frame{{0.0f, 0.0f, size.width, size.height}, {}};
  frame.children.push_back(std::move(child).moved_to(at));
  return frame;
}

}  // namespace toolkit
