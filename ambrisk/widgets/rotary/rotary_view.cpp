/*
 * Draws the rotary speaker and turns microphone drags into edits of the distance and spread
 * parameters. rotary_scene fits the placement into the bounds, rotary_microphones maps it to
 * pixels, and rotary_placement_at maps a pixel back. Drawing and event handling both take their
 * mapping from scene(), so the handles are hit where they are drawn. The widget's tree node keeps
 * the handle state and the scene stored at the press, which a drag uses until it ends.
 */
#include "ambrisk/widgets/rotary/rotary_view.h"

#include <algorithm>
#include <cmath>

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
using toolkit::kTwoPi;

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRotorRadius = 0.38f;  // units of rotor left of the centre
constexpr float kBackLine = 0.26f;     // units left of the centre
constexpr float kHornRadius = 0.15f;
constexpr float kDrumRadius = 0.05f;
constexpr float kLeastExtent = 0.15f;
constexpr float kExtentMargin = 0.12f;
constexpr float kMargin = 8.0f;

float clamped_distance(const RotaryPlacement& p) { return drevolt::safe_clamp(p.distance, 0.4f, 2.0f); }
// Each microphone stands half the spread off the axis: 90 degrees of spread gives 45 degrees,
// about 0.785 radians.
float half_angle(const RotaryPlacement& p) {
  return drevolt::safe_clamp(p.spread_deg, 0.0f, 180.0f) * kRadiansPerDegree / 2.0f;
}

void draw_microphone(Painter& painter, const RotaryView& view, Point centre, Point microphone, bool highlighted) {
  stroke_line(painter, view.colour.with_alpha(0.25f), centre, microphone, 1.0f);
  // Without a distance parameter the microphone cannot be dragged, so it gets a smaller muted dot
  // and no highlight ring.
  if (view.distance_param == nullptr) {
    fill_circle(painter, TEXT_MUTED, microphone, 4.0f);
    return;
  }
  if (highlighted) stroke_arc(painter, view.colour.with_alpha(0.6f), microphone, 9.0f, 0.0f, kTwoPi, 1.5f);
  fill_circle(painter, view.colour, microphone, 5.0f);
}

void draw_pointer(Painter& painter, Point centre, float phase, float radius, toolkit::Color colour, float width) {
  // A phase of 0 points right, towards the microphones. Pixel y grows downwards, so 0.25 points
  // down and the pointer turns clockwise as the phase rises.
  const float angle = kTwoPi * phase;
  const Point tip{centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius};
  stroke_line(painter, colour, centre, tip, width);
  fill_circle(painter, colour, tip, 3.0f);
}

void draw_rotor(Painter& painter, const RotaryView& view, const RotaryScene& scene) {
  const Point centre{scene.cx, scene.cy};
  stroke_circle_steps(painter, 0, 48, centre, kHornRadius * scene.k, view.colour.with_alpha(0.8f), 1.5f);
  stroke_circle_steps(painter, 0, 48, centre, kDrumRadius * scene.k, view.colour.with_alpha(0.5f), 1.5f);
  if (view.phases) {
    draw_pointer(painter, centre, view.phases->horn, kHornRadius * scene.k, view.colour, 2.5f);
    draw_pointer(painter, centre, view.phases->drum, kDrumRadius * scene.k, view.colour.with_alpha(0.7f), 2.0f);
  }
  fill_circle(painter, view.colour, centre, 2.0f);
}

// During a drag only the dragged microphone is highlighted, even when the pointer passes over the
// other one.
bool microphone_highlighted(const PointHandleState& state, std::size_t index) {
  if (state.dragged) return *state.dragged == index;
  return state.hovered && state.hovered_index == index;
}

}  // namespace

// The scene reaches kRotorRadius units left of the centre, vx units right and vy units up and
// down; k is the largest scale at which both directions fit. With distance 1, spread 90 and bounds
// of 316 by 216, the area inside the margin is 300 by 200, vx is 1.12 and vy about 0.827. The
// width allows 200 pixels per unit and the height about 120.9, so k is 120.9.
RotaryScene rotary_scene(const RotaryPlacement& placement, const Rect& bounds) {
  const float d = clamped_distance(placement);
  const float vx = std::max(d, kLeastExtent) + kExtentMargin;
  // At spread 0 the sine is 0; the least extent then keeps room for the horn circle and keeps vy
  // above zero for the divisions below.
  const float vy = std::max(d * std::sin(half_angle(placement)), kLeastExtent) + kExtentMargin;
  const float w = std::max(bounds.width - 2.0f * kMargin, 1.0f);
  const float h = std::max(bounds.height - 2.0f * kMargin, 1.0f);
  const float across = w / (kRotorRadius + vx);
  // std::min returns its first argument when that is NaN, so a NaN here is caught first and the
  // height alone sets the scale.
  const float k = std::isnan(across) ? h / (2.0f * vy) : std::min(across, h / (2.0f * vy));
  // The scene reaches further right than left, so the rotor moves left of the middle by half the
  // difference. In the example above that is 0.74 * 120.9 / 2, about 45 pixels.
  return {bounds.x + kMargin + w / 2.0f - (vx - kRotorRadius) * k / 2.0f, bounds.y + kMargin + h / 2.0f, k, vy};
}

std::array<Point, 2> rotary_microphones(const RotaryPlacement& placement, const RotaryScene& scene) {
  const float d = clamped_distance(placement);
  const float h = half_angle(placement);
  const float x = scene.cx + d * std::cos(h) * scene.k;
  const float dy = d * std::sin(h) * scene.k;
  return {{{x, scene.cy + dy}, {x, scene.cy - dy}}};
}

// Inverts rotary_microphones. Taking the absolute value of v makes either microphone give the same
// spread: u = 0.5 with v = 0.5 or -0.5 is 45 degrees off the axis, so the spread is 90. Left of
// the rotor the doubled angle exceeds 180 and is clamped.
RotaryPlacement rotary_placement_at(Point p, const RotaryScene& scene) {
  const float u = (p.x - scene.cx) / scene.k;
  const float v = (p.y - scene.cy) / scene.k;
  const float spread = 2.0f * std::atan2(std::abs(v), u) * kDegreesPerRadian;
  return {std::hypot(u, v), drevolt::safe_clamp(spread, 0.0f, 180.0f)};
}

RotaryScene RotaryView::scene(const RotaryViewState& state, const Rect& bounds) const {
  return state.frozen ? state.scene : rotary_scene(placement, bounds);
}

toolkit::LayoutBox RotaryView::layout(toolkit::StateTree&, const toolkit::LayoutContext&,
                                      const toolkit::SizeLimits& limits) {
  return display_box(rules, limits);
}

void RotaryView::draw(toolkit::StateTree& node, Painter& painter, const toolkit::DrawContext&,
                      const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  const RotaryViewState& state = node.state_as<RotaryViewState>();
  const RotaryScene s = scene(state, box.bounds);
  inset_panel(painter, box.bounds);
  // Shifted by half a pixel so that the one-pixel line is centred on its x position.
  fill_rect(painter, {s.cx - kBackLine * s.k - 0.5f, s.cy - s.vy * s.k, 1.0f, 2.0f * s.vy * s.k}, TRACK);
  const std::array<Point, 2> microphones = rotary_microphones(placement, s);
  for (std::size_t i = 0; i < microphones.size(); ++i) {
    draw_microphone(painter, *this, {s.cx, s.cy}, microphones[i], microphone_highlighted(state.handles, i));
  }
  // Drawn after the microphones so that the rotor covers the inner ends of their lines.
  draw_rotor(painter, *this, s);
}

void RotaryView::handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                              const toolkit::Cursor& cursor, toolkit::EventShell<ParamEdit>& shell) {
  RotaryViewState& state = node.state_as<RotaryViewState>();
  if (distance_param == nullptr) {
    // Rebuilt display-only mid-drag: the open gesture ends here.
    if (!state.handles.begun.empty() || state.frozen) drop_handle_drag(state.handles, shell);
    state.frozen = false;
    return;
  }
  const RotaryScene current = scene(state, box.bounds);
  const std::array<Point, 2> microphones = rotary_microphones(placement, current);
  const std::optional<HandleAction> action =
      track_point_handles(state.handles, event, cursor, box.bounds, microphones, shell.now());
  if (!action) return;
  shell.request_redraw();
  switch (action->kind) {
    case HandleAction::Kind::PressHandle: {
      state.frozen = true;
      // Stores the very mapping the press was tested against, so the picture does not jump when
      // the drag starts.
      state.scene = current;
      // One gesture opens on both parameters because each drag step sets both.
      const framework::ParameterRef parameters[] = {*distance_param, spread_param};
      begin_handle_gesture(state.handles, shell, parameters);
      break;
    }
    case HandleAction::Kind::DragHandle: {
      // The scene is frozen by now, so current is the mapping from the press. A mapping refitted
      // to the edited distance would shift under the pointer and feed back into the next value.
      const RotaryPlacement dragged = rotary_placement_at(action->position, current);
      set_dragged_plain(state.handles, shell, *distance_param, dragged.distance);
      set_dragged_plain(state.handles, shell, spread_param, dragged.spread_deg);
      break;
    }
    case HandleAction::Kind::ReleaseHandle:
      state.frozen = false;
      end_handle_gesture(state.handles, shell);
      break;
    case HandleAction::Kind::DoubleClickHandle:
      // Unfreezes and drops the drag before the resets, so the scene fits the bounds again once
      // the placement changes.
      state.frozen = false;
      drop_handle_drag(state.handles, shell);
      reset_float_param(shell, *distance_param);
      reset_float_param(shell, spread_param);
      break;
    // A hover change needs the redraw requested above but returns before the capture below.
    case HandleAction::Kind::HoverChanged: return;
  }
  shell.capture();
}

toolkit::CursorKind RotaryView::cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox&,
                                            const toolkit::Cursor&) const {
  if (distance_param == nullptr) return toolkit::CursorKind::Default;
  return point_handle_cursor(node.state_as<RotaryViewState>().handles);
}

}  // namespace ambrisk
