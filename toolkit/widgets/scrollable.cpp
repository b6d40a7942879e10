/*
 * Holds the scroll arithmetic and paints the bar. scroll_thumb turns an offset into a thumb
 * position and offset_for_thumb turns it back; both build on rail_of and thumb_height, so dragging
 * and drawing agree.
 */
#include "toolkit/widgets/scrollable.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr float kBarWidth = 6.0f;
constexpr float kBarMargin = 2.0f;
constexpr float kMinThumb = 20.0f;
constexpr float kPixelsPerLine = 60.0f;

Rect rail_of(const Rect& viewport) {
  return {viewport.right() - kBarWidth - kBarMargin, viewport.y + kBarMargin, kBarWidth,
          std::max(0.0f, viewport.height - 2.0f * kBarMargin)};
}

float thumb_height(const Rect& rail, float content, float viewport) {
  // With a rail of 96 and a viewport of 100, content of 400 gives 24; content of 1000 gives 9.6,
  // raised to 20. The outer min keeps the thumb inside a rail shorter than that.
  return std::min(rail.height, std::max(kMinThumb, rail.height * viewport / content));
}

}  // namespace

float max_scroll(float content, float viewport) { return std::max(0.0f, content - viewport); }

float offset_revealing(float offset, float top, float bottom, float viewport) {
  // The top is tested last so that it wins when the span is taller than the viewport: for 50 to
  // 250 in 100, offset 0 becomes 150, then 50.
  if (bottom - offset > viewport) offset = bottom - viewport;
  if (top < offset) offset = top;
  return offset;
}

std::optional<Rect> scroll_thumb(const Rect& viewport, float content, float offset) {
  const float range = max_scroll(content, viewport.height);
  if (range <= 0.0f) return std::nullopt;
  const Rect rail = rail_of(viewport);
  const float height = thumb_height(rail, content, viewport.height);
  const float travel = rail.height - height;
  return Rect{rail.x, rail.y + travel * std::clamp(offset / range, 0.0f, 1.0f), rail.width, height};
}

float offset_for_thumb(const Rect& viewport, float content, float thumb_top) {
  const float range = max_scroll(content, viewport.height);
  const Rect rail = rail_of(viewport);
  const float travel = rail.height - thumb_height(rail, content, viewport.height);
  // A thumb that fills its rail has no travel, and the division below would be by zero.
  if (range <= 0.0f || travel <= 0.0f) return 0.0f;
  return std::clamp((thumb_top - rail.y) / travel, 0.0f, 1.0f) * range;
}

float wheel_scroll_step(const ScrollDelta& delta) {
  // A positive delta scrolls up: towards the top of the content.
  return delta.unit == ScrollDelta::Unit::Lines ? -delta.y * kPixelsPerLine : -delta.y;
}

LayoutBox shifted_up(const LayoutBox& box, float offset) {
  LayoutBox result = box;
  for (LayoutBox& child : result.children) {
    // The call moves the child's descendants and the next line the child itself, so each is
    // shifted once; the outermost box keeps its bounds.
    child = shifted_up(child, offset);
    child.bounds = child.bounds.translated(0.0f, -offset);
  }
  return result;
}

void draw_scroll_bar(Painter& painter, const ScrollbarLook& look, const Rect& viewport, const Rect& thumb) {
  painter.fill_quad({rail_of(viewport), look.thumb_border, {}}, look.rail);
  painter.fill_quad({thumb, look.thumb_border, {}}, look.thumb);
}

}  // namespace toolkit
