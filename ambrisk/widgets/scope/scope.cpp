/*
 * Paints the scope from back to front: the panel, the centre line, then the trace that
 * scope_geometry computes from one snapshot.
 */
#include "ambrisk/widgets/scope/scope.h"

#include <array>

#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/scope/scope_geometry.h"

namespace ambrisk {

void draw_scope(toolkit::Painter& painter, const toolkit::Rect& bounds, const drevolt::OscBuffer* scope, Color color) {
  inset_panel(painter, bounds);
  const ScopePlot plot = scope_plot(bounds);
  fill_rect(painter, {plot.left, plot.center_y - 0.5f, plot.width, 1.0f}, SURFACE_CARD);
  // The fallback array is zeroed and has the same length, so scope_trace needs no special case.
  const std::array<float, drevolt::OscBuffer::kWindowLength> samples =
      scope ? scope->snapshot() : std::array<float, drevolt::OscBuffer::kWindowLength>{};
  for (const toolkit::Rect& column : scope_trace(plot, samples)) fill_rect(painter, column, color);
}

}  // namespace ambrisk
