#pragma once
// Renders a program or an element tree into an offscreen image, as a window would show it.
#include "toolkit/canvas/offscreen_image.h"
#include "toolkit/runtime/element.h"
#include "toolkit/runtime/window_program.h"

namespace toolkit {

// The element laid out within the image's logical size (loose limits: it takes its own size), drawn
// with a fresh state tree and the given cursor.
template <class Msg>
void render_element(OffscreenImage& image, Element<Msg>& root, const TextEngine& text, CanvasCaches& caches,
                    const Cursor& cursor = Cursor::unavailable()) {
  const Size logical{float(image.width()) / image.scale(), float(image.height()) / image.scale()};
  Widget<Msg>& widget = root.widget();
  StateTree node = make_state_tree(widget);
  const LayoutBox box = to_window_coordinates(widget.layout(node, LayoutContext{text}, SizeLimits::loose(logical)));
  const DrawContext context{Theme{}, Color::black(), Rect{0.0f, 0.0f, logical.width, logical.height}};
  image.paint(text, caches, [&](Painter& painter) { widget.draw(node, painter, context, box, cursor); });
}

// The program resized to the image's logical size and scale, then drawn whole.
inline void render_program(OffscreenImage& image, WindowProgram& program, const TextEngine& text,
                           CanvasCaches& caches) {
  program.resize({float(image.width()) / image.scale(), float(image.height()) / image.scale()}, image.scale());
  image.paint(text, caches, [&](Painter& painter) { program.draw(painter); });
}

}  // namespace toolkit
