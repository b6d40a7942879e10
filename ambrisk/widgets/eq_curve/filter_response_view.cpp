/*
 * Plots one filter's magnitude and lets a single handle edit cutoff and resonance. Drawing and hit
 * testing both place the handle with handle_point, which reads the curve member, while drags write
 * only to the parameters; the picture follows once the view holds a curve with the new values. A
 * press stores its height and the resonance in FilterResponseState, and later drags measure from
 * there. A null cutoff_param switches off the handle, its edits and its cursor.
 */
#include "ambrisk/widgets/eq_curve/filter_response_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ambrisk/widgets/curves/handle_dot.h"
#include "ambrisk/widgets/curves/response_plot.h"
#include "ambrisk/widgets/curves/svf_response.h"
#include "ambrisk/widgets/display_box.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/stroke_paths.h"
#include "ambrisk/widgets/param_edits/handle_edits.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Painter;
using toolkit::Point;
using toolkit::Rect;

constexpr float kLowestHz = 20.0f;
constexpr float kTopDb = 12.0f;
constexpr float kSpanDb = 60.0f;  // +12 .. -48 dB
constexpr float kResonancePixels = 160.0f;
constexpr float kTintAlpha = 0.12f;
constexpr float kCurveWidth = 1.75f;
constexpr float kDotRadius = 5.0f;
constexpr float kActiveDotRadius = 6.5f;

// The level of a magnitude on the plot, unclamped: 0 at the top (+12 dB), 1 at the bottom (-48 dB).
float response_level(float magnitude) { return (-20.0f * std::log10(std::max(magnitude, 1e-9f)) + kTopDb) / kSpanDb; }

// The floor of 20 Hz keeps the divisor in draw_curve above zero and the cutoff line from running
// off the low end of the axis.
float shown_cutoff(const FilterCurve& curve) { return drevolt::nan_max(curve.cutoff_hz, kLowestHz); }

bool highlighted(const PointHandleState& state) { return state.dragged.has_value() || state.hovered; }

void draw_curve(Painter& painter, const FilterCurve& curve, const Rect& plot, toolkit::Color colour) {
  const int columns = static_cast<int>(std::floor(plot.width));
  const float q = filter_q(curve.resonance);
  const toolkit::Color tint = colour.with_alpha(kTintAlpha);
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(std::max(columns, 0)));
  for (int i = 0; i < columns; ++i) {
    const float ratio = column_frequency(i, plot) / shown_cutoff(curve);
    // A magnitude of 0 is floored at 1e-9, or -180 dB, giving a finite level of 3.2, which the
    // clamp below puts on the bottom edge.
    const float level = response_level(svf_response(curve.mode, ratio, q));
    const Point p{plot.x + static_cast<float>(i),
                  drevolt::safe_clamp(plot.y + plot.height * level, plot.y, plot.bottom())};
    if (plot.bottom() - p.y > 0.5f) fill_rect(painter, {p.x, p.y, 1.0f, plot.bottom() - p.y}, tint);
    points.push_back(p);
  }
  stroke_polyline(painter, std::move(points), colour, kCurveWidth);
}

}  // namespace

// Linear between its ends: a resonance of 0.5 gives 10.25. Input outside 0..1 is clamped first.
float filter_q(float resonance) { return drevolt::safe_clamp(resonance, 0.0f, 1.0f) * 19.5f + 0.5f; }

Point FilterResponseView::handle_point(const PointHandleState& state, const Rect& bounds) const {
  const Rect plot = response_plot_area(bounds);
  const float cutoff = shown_cutoff(curve);
  // From 20 Hz up the ratio is 1, which asks for the response at the cutoff itself.
  const float magnitude = svf_response(curve.mode, curve.cutoff_hz / cutoff, filter_q(curve.resonance));
  const float radius = highlighted(state) ? kActiveDotRadius : kDotRadius;
  const float y = plot.y + plot.height * response_level(magnitude);
  // Clamped to the bounds and not to the plot, so the dot can leave the plot but isn't cut off at
  // the widget's edge. A magnitude of 20, about +26 dB, has a level of -0.23, above the plot's
  // top.
  return {frequency_x(cutoff, plot), drevolt::safe_clamp(y, bounds.y + radius, bounds.bottom() - radius)};
}

toolkit::LayoutBox FilterResponseView::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                              const toolkit::SizeLimits& limits) {
  return display_box(rules, limits);
}

void FilterResponseView::draw(toolkit::StateTree& node, Painter& painter, const toolkit::DrawContext&,
                              const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  const Rect plot = response_plot_area(box.bounds);
  inset_panel(painter, box.bounds);
  // The 0 dB line: a magnitude of 1 has the level 12 / 60 = 0.2.
  hline(painter, SURFACE_CARD, plot.x, plot.y + 0.2f * plot.height, plot.width);
  vline(painter, SURFACE_RAISED, frequency_x(shown_cutoff(curve), plot), plot.y, plot.height);
  draw_curve(painter, curve, plot, colour);
  if (cutoff_param == nullptr) return;
  const PointHandleState& state = node.state_as<FilterResponseState>().handles;
  const Point handle = handle_point(state, box.bounds);
  draw_handle_dot(painter, colour, handle, highlighted(state));
}

void FilterResponseView::handle_event(toolkit::StateTree& node, const toolkit::Event& event,
                                      const toolkit::LayoutBox& box, const toolkit::Cursor& cursor,
                                      toolkit::EventShell<ParamEdit>& shell) {
  FilterResponseState& state = node.state_as<FilterResponseState>();
  if (cutoff_param == nullptr) {
    // Rebuilt display-only mid-drag: the open gesture ends here.
    if (!state.handles.begun.empty()) drop_handle_drag(state.handles, shell);
    return;
  }
  // With a single point the action's index tells nothing, so the switch below goes by kind alone.
  const Point points[] = {handle_point(state.handles, box.bounds)};
  const std::optional<HandleAction> action =
      track_point_handles(state.handles, event, cursor, box.bounds, points, shell.now());
  if (!action) return;
  shell.request_redraw();
  const Rect plot = response_plot_area(box.bounds);
  switch (action->kind) {
    case HandleAction::Kind::PressHandle: {
      const framework::ParameterRef parameters[] = {*cutoff_param, resonance_param};
      begin_handle_gesture(state.handles, shell, parameters);
      // The dot's height shows the response, not the resonance, so a drag needs this starting
      // pair; taking the resonance straight from the pointer's height would make it jump.
      state.press_y = action->position.y;
      state.press_resonance = resonance_param.normalized();
      break;
    }
    case HandleAction::Kind::DoubleClickHandle:
      // The drag is dropped first so that the resets start with no gesture open.
      drop_handle_drag(state.handles, shell);
      reset_float_param(shell, *cutoff_param);
      reset_float_param(shell, resonance_param);
      break;
    case HandleAction::Kind::DragHandle: {
      // Pressed at y 100 with a resonance of 0.25 and dragged up to 60, this gives 40 / 160 + 0.25
      // = 0.5. Past an end the value set below stays at that end until the pointer comes back into
      // range.
      const float resonance = (state.press_y - action->position.y) / kResonancePixels + state.press_resonance;
      set_dragged_plain(state.handles, shell, *cutoff_param, frequency_at_x(action->position.x, plot));
      set_dragged_normalized(state.handles, shell, resonance_param, drevolt::safe_clamp(resonance, 0.0f, 1.0f));
      break;
    }
    case HandleAction::Kind::ReleaseHandle: end_handle_gesture(state.handles, shell); break;
    case HandleAction::Kind::HoverChanged: return;
  }
  shell.capture();
}

toolkit::CursorKind FilterResponseView::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox&,
                                                    const toolkit::Cursor&) const {
  if (cutoff_param == nullptr) return toolkit::CursorKind::Default;
  return point_handle_cursor(node.state_as<FilterResponseState>().handles);
}

}  // namespace ambrisk
