// The knob's drawing: the cached face, then the modulation overlays and the text, drawn afresh.

#include <cmath>

#include "ambrisk/widgets/knob/knob.h"
#include "ambrisk/widgets/knob/knob_geometry.h"
#include "ambrisk/widgets/looks/label_text.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/stroke_paths.h"
#include "ambrisk/widgets/looks/theme_fonts.h"
#include "ambrisk/widgets/param_values.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::Color;
using toolkit::DrawFrame;
using toolkit::LinearGradient;
using toolkit::Point;
using toolkit::ShapePath;

constexpr float kArcWidth = 3.0f;
constexpr float kPointerWidth = 2.0f;
// A fraction of the face radius, unlike the pixel widths above.
constexpr float kPointerLength = 0.7f;
constexpr float kActiveLightening = 0.08f;
// In normalized units: 0.001 of the 270-degree sweep is 0.27 degrees. Anything shorter is not
// drawn as an arc.
constexpr float kMinimumArc = 0.001f;

ShapePath circle(Point center, float radius) {
  ShapePath path;
  path.circle(center, radius);
  return path;
}

toolkit::Stroke solid_stroke(Color color, float width) { return {color, width}; }

// Stop 0 lies at the top of the circle and stop 1 at its bottom.
LinearGradient vertical_span(Point center, float radius, std::vector<toolkit::ColorStop> stops) {
  return {{center.x, center.y - radius}, {center.x, center.y + radius}, std::move(stops)};
}

// The face steps, in the face frame's own coordinates: track, value arc, well and its shade, the drop
// shadow (left out while dragging, so the face looks pressed in), face, rim and pointer.
void knob_face(DrawFrame& frame, const Knob::FaceKey& key, Point c, float track_radius, float face_radius) {
  const Color colour = key.disabled ? TRACK : key.colour;
  frame.stroke(arc_path(c, track_radius, knob_angle(0.0f), knob_angle(1.0f)), solid_stroke(SURFACE_RAISED, kArcWidth));
  const float origin = key.bipolar ? 0.5f : 0.0f;
  // A bipolar arc grows from the middle, so a value of 0.25 runs backwards from 0.5 to 0.25. At
  // the origin only the track shows.
  if (std::fabs(key.value - origin) > kMinimumArc) {
    frame.stroke(arc_path(c, track_radius, knob_angle(origin), knob_angle(key.value)), solid_stroke(colour, kArcWidth));
  }
  // The well is 1.5 pixels larger than the face, so a thin ring of it stays visible around the
  // face drawn over it.
  const float well_radius = face_radius + 1.5f;
  frame.fill(circle(c, well_radius), SURFACE_WELL);
  frame.fill(circle(c, well_radius),
             vertical_span(c, well_radius, {{0.0f, BLACK_A55}, {0.3f, BLACK.with_alpha(0.0f)}}));
  // Shifted down by one pixel and drawn before the face, so only a thin crescent shows below it.
  if (!key.dragging) frame.fill(circle({c.x, c.y + 1.0f}, face_radius), BLACK_A45);
  const float t = key.active ? kActiveLightening : 0.0f;
  frame.fill(circle(c, face_radius), vertical_span(c, face_radius,
                                                   {{0.0f, mix_color(CONTROL_HIGH, HIGHLIGHT, t)},
                                                    {1.0f, mix_color(CONTROL_LOW, HIGHLIGHT, t)}}));
  // The half-pixel inset keeps the 1-pixel rim inside the face: for a radius of 9.5 it covers 8.5
  // to 9.5.
  frame.stroke(
      circle(c, face_radius - 0.5f),
      {vertical_span(c, face_radius, {{0.0f, HIGHLIGHT_A07}, {0.5f, HIGHLIGHT.with_alpha(0.0f)}, {1.0f, BLACK_A28}}),
       1.0f});
  // Disabled is tested first, so it wins over the drag colour.
  const Color pointer = key.disabled ? TEXT_FAINT : key.dragging ? key.colour : TEXT;
  ShapePath line;
  line.move_to(c).line_to(point_on_circle(c, kPointerLength * face_radius, knob_angle(key.value)));
  frame.stroke(line, solid_stroke(pointer, kPointerWidth));
}

// Ends that are not a number are left out; none at all gives none.
std::optional<std::pair<float, float>> ordered_ends(const KnobModRange& range) {
  const bool low_ok = !std::isnan(range.low);
  const bool high_ok = !std::isnan(range.high);
  if (!low_ok && !high_ok) return std::nullopt;
  // A missing end takes the other's value: not-a-number and 0.6 become 0.6 and 0.6, which is later
  // drawn as a dot.
  const float a = low_ok ? range.low : range.high;
  const float b = high_ok ? range.high : range.low;
  return std::pair{std::fmin(a, b), std::fmax(a, b)};
}

float clamped(float v) { return drevolt::safe_clamp(v, 0.0f, 1.0f); }

void draw_mod_range(DrawFrame& frame, const Knob& knob, bool emphasised, Point c, float ring_radius) {
  const KnobModRange& range = *knob.mod_range;
  // Only a single route lends its colour; with several, or none, the range is drawn in a neutral
  // one.
  const Color colour = range.route_colours.size() == 1 ? range.route_colours.front() : TEXT_MUTED;
  const std::optional<std::pair<float, float>> ends = ordered_ends(range);
  if (!ends) return;
  const auto [low, high] = *ends;
  if (high - low > kMinimumArc) {
    // Ends outside the scale are cut to it here: 0.9 to 1.3 is drawn from 0.9 to 1.
    frame.stroke(arc_path(c, ring_radius, knob_angle(clamped(low)), knob_angle(clamped(high))),
                 solid_stroke(colour, emphasised ? 3.0f : 2.0f));
  } else {
    frame.fill(circle(point_on_circle(c, ring_radius, knob_angle(clamped(low))), 2.0f), colour);
  }
}

// Uses a frame of its own on each draw, so a moving modulation value does not force the cached
// face to be rebuilt.
void draw_overlays(toolkit::Painter& painter, const Knob& knob, const Knob::State& state, const KnobGeometry& g) {
  if (knob.disabled || !knob.mod_range) return;
  DrawFrame frame(g.face_bounds.size());
  // The frame's origin is the corner of the face square, so the centre is made relative to it and
  // the painter adds the position back. For a diameter of 36 it is (18, 18).
  const Point c{g.center.x - g.face_bounds.x, g.center.y - g.face_bounds.y};
  const bool emphasised = knob.ring_param != nullptr && (state.ring_drag || state.ring_hovered);
  draw_mod_range(frame, knob, emphasised, c, g.ring_radius);
  // Drawn after the range, so the live dot stays on top of the arc.
  if (knob.mod_value) {
    frame.fill(circle(point_on_circle(c, g.ring_radius, knob_angle(clamped(*knob.mod_value))), 2.5f), TEXT);
  }
  painter.draw_geometry(frame.take_geometry(), g.face_bounds.position());
}

void draw_text(toolkit::Painter& painter, const Knob& knob, const KnobGeometry& g, bool engaged, bool dragging,
               const toolkit::LayoutBox& box, const toolkit::DrawContext& context) {
  if (!knob.label) return;
  std::string text;
  toolkit::Font font;
  Color colour;
  if (engaged) {
    text = display_text(knob.param.parameter());
    font = geist_mono();
    colour = knob.disabled ? TEXT_FAINT : dragging ? knob.colour : TEXT;
  } else {
    // Only the idle label needs this font; the value text above brings its own and appears without
    // it.
    if (!knob.label_font) return;
    text = *knob.label;
    font = *knob.label_font;
    colour = knob.disabled ? TEXT_FAINT : TEXT_MUTED;
  }
  // The text sits 10.5 pixels into the 18-pixel band under the circle. It is clipped to the
  // viewport, not to the box, so a value wider than the knob is not cut at the knob's edges.
  draw_label_text(painter, text, font, toolkit::HorizontalAlignment::Center, colour, knob.text_size, g.center.x,
                  box.bounds.y + knob.diameter + 10.5f, context.viewport);
}

}  // namespace

void Knob::draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
                const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  State& state = node.state_as<State>();
  const KnobGeometry g = knob_geometry(box.bounds, diameter);
  // The state can still hold a drag or hover when the knob has just been disabled, because they
  // are cleared only by the next event; the flag masks them until then.
  const bool dragging = state.value_drag.has_value() && !disabled;
  const bool hovered = state.hovered && !disabled;
  // Whatever knob_face reads has to be part of this key, or the cached face would go stale. The
  // radii passed separately are covered, since they follow from the diameter, which is the size of
  // the face bounds.
  const FaceKey key{colour,       shown_normalized(param.parameter()), hovered || dragging, dragging, disabled, bipolar,
                    g.face_bounds};
  const Point c{g.center.x - g.face_bounds.x, g.center.y - g.face_bounds.y};
  const toolkit::Geometry& face = state.face_cache.get(
      key, g.face_bounds.size(), [&](DrawFrame& frame) { knob_face(frame, key, c, g.track_radius, g.face_radius); });
  painter.draw_geometry(face, g.face_bounds.position());
  draw_overlays(painter, *this, state, g);
  draw_text(painter, *this, g, hovered || dragging, dragging, box, context);
}

}  // namespace ambrisk
