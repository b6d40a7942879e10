#pragma once

// Lays an element out on its own, as the runtime does for a root, and returns the box tree in window
// coordinates.

#include "toolkit/headless/monospace_text_measure.h"
#include "toolkit/runtime/element.h"

namespace toolkit::testing {

template <class Msg>
LayoutBox lay_out(Element<Msg>& element, const SizeLimits& limits) {
  static const MonospaceTextMeasure measure;
  StateTree node = make_state_tree(element.widget());
  const LayoutContext context{measure};
  return to_window_coordinates(element.widget().layout(node, context, limits));
}

}  // namespace toolkit::testing
