#pragma once
// What the galleries of single widgets share: the looks a widget is shown in, drawing one widget with
// its state as a scene leaves it, and one review image per display and size, framed by a margin.
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ambrisk/widgets/looks/palette.h"
#include "toolkit/runtime/element.h"
#include "tools/editor-snapshots/snapshot.h"

namespace snapshots {

enum class Look { Idle, Hovered, Dragged };

inline const std::pair<Look, const char*> kLooks[] = {
    {Look::Idle, "idle"}, {Look::Hovered, "hovered"}, {Look::Dragged, "dragged"}};

// Around each widget in its image.
inline constexpr float kMargin = 10.0f;

// Draws the widget over the bounds, within the viewport, with its state as `prepare` leaves it.
template <class State>
void draw_widget(const toolkit::Widget<ambrisk::ParamEdit>& widget, toolkit::Painter& painter,
                 const toolkit::Rect& bounds, const toolkit::Rect& viewport,
                 const std::function<void(State&)>& prepare) {
  toolkit::StateTree node = toolkit::make_state_tree(widget);
  prepare(node.state_as<State>());
  toolkit::DrawContext context;
  context.viewport = viewport;
  widget.draw(node, painter, context, {bounds, {}}, toolkit::Cursor{});
}

struct WidgetDisplay {
  std::string name;
  std::function<void(toolkit::Painter&, const toolkit::Rect&)> draw;
  std::span<const toolkit::Size> sizes;
};

// One image per display and size, the size appended to the name ("-240x120").
inline std::vector<Snapshot> widget_snapshots(const std::vector<WidgetDisplay>& displays) {
  std::vector<Snapshot> all;
  for (const WidgetDisplay& display : displays) {
    for (toolkit::Size size : display.sizes) {
      const toolkit::Rect bounds{kMargin, kMargin, size.width, size.height};
      all.push_back({display.name + "-" + std::to_string(static_cast<int>(size.width)) + "x" +
                         std::to_string(static_cast<int>(size.height)),
                     {size.width + 2 * kMargin, size.height + 2 * kMargin},
                     ambrisk::SURFACE_SECTION,
                     [draw = display.draw, bounds](toolkit::Painter& p) { draw(p, bounds); }});
    }
  }
  return all;
}

}  // namespace snapshots
