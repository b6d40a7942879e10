/*
 * Turns painter calls into a list that can be compared, placed on pixels or played back later
 * through another Painter. The drawing methods append to calls_ in call order, and replay hands
 * such a list on in that same order, which decides what paints over what. The queries leave the
 * list as it is and return copies in paint order. Clips are recorded as calls and not applied, so
 * a query also reports what a clip would hide.
 */
#include "toolkit/paint/recording_painter.h"

#include <cmath>

namespace toolkit {

// Each call is made in its place in the list: a quad's call is large, and a temporary moved in
// would copy it twice more.
void RecordingPainter::fill_quad(const Quad& quad, const Background& background) {
  calls_.emplace_back(std::in_place_type<QuadCall>, quad, background);
}

void RecordingPainter::draw_text(const TextRecord& text) { calls_.emplace_back(std::in_place_type<TextCall>, text); }

void RecordingPainter::draw_geometry(const Geometry& geometry, Point origin) {
  calls_.emplace_back(std::in_place_type<GeometryCall>, geometry, origin);
}

void RecordingPainter::push_clip(const Rect& bounds) { calls_.push_back(PushClipCall{bounds}); }

// Recorded even with no clip open; pairing pops with pushes is left to whoever reads the list.
void RecordingPainter::pop_clip() { calls_.push_back(PopClipCall{}); }

void RecordingPainter::replay(const std::vector<Call>& calls, Painter& target) {
  // Replayed onto another recording, the calls are recorded as they are: copied in one go.
  if (auto* recording = dynamic_cast<RecordingPainter*>(&target); recording != nullptr && &recording->calls_ != &calls) {
    // Appended after what the target already holds, so earlier calls stay underneath.
    recording->calls_.insert(recording->calls_.end(), calls.begin(), calls.end());
    return;
  }
  for (const Call& call : calls) replay(call, target);
}

// A call holds one alternative, so at most one test matches. A new kind of call needs its own line
// here, or it would be dropped without a sign.
void RecordingPainter::replay(const Call& call, Painter& target) {
  if (const auto* quad = std::get_if<QuadCall>(&call)) target.fill_quad(quad->quad, quad->background);
  if (const auto* text = std::get_if<TextCall>(&call)) target.draw_text(text->text);
  if (const auto* geometry = std::get_if<GeometryCall>(&call)) target.draw_geometry(geometry->geometry, geometry->origin);
  if (const auto* clip = std::get_if<PushClipCall>(&call)) target.push_clip(clip->bounds);
  if (std::holds_alternative<PopClipCall>(call)) target.pop_clip();
}

std::vector<RecordingPainter::QuadCall> RecordingPainter::quads() const {
  std::vector<QuadCall> result;
  for (const Call& call : calls_) {
    if (const auto* quad = std::get_if<QuadCall>(&call)) result.push_back(*quad);
  }
  return result;
}

std::vector<Quad> RecordingPainter::quads_of(const Color& color) const {
  std::vector<Quad> result;
  for (const QuadCall& call : quads()) {
    const auto* fill = std::get_if<Color>(&call.background);
    // The match is exact, alpha included; a background that is not a plain Color gives null and is
    // left out.
    if (fill && *fill == color) result.push_back(call.quad);
  }
  return result;
}

// Text drawn inside a frame is not listed here; it stays among the commands of its geometry.
std::vector<TextRecord> RecordingPainter::texts() const {
  std::vector<TextRecord> result;
  for (const Call& call : calls_) {
    if (const auto* text = std::get_if<TextCall>(&call)) result.push_back(text->text);
  }
  return result;
}

std::vector<RecordingPainter::GeometryCall> RecordingPainter::geometries() const {
  std::vector<GeometryCall> result;
  for (const Call& call : calls_) {
    if (const auto* geometry = std::get_if<GeometryCall>(&call)) result.push_back(*geometry);
  }
  return result;
}

namespace {

Point offset(Point p, Point origin) { return {p.x + origin.x, p.y + origin.y}; }

// The angle is in radians: centre (10, 10), radius 5, angle 0 and origin (100, 50) give (115, 60).
Point arc_point(const ShapePath::Arc& arc, float angle, Point origin) {
  return offset({arc.center.x + arc.radius * std::cos(angle), arc.center.y + arc.radius * std::sin(angle)}, origin);
}

void append_path_points(const ShapePath& path, Point origin, std::vector<Point>& points) {
  for (const ShapePath::Command& command : path.commands()) {
    if (const auto* move = std::get_if<ShapePath::MoveTo>(&command)) points.push_back(offset(move->to, origin));
    if (const auto* line = std::get_if<ShapePath::LineTo>(&command)) points.push_back(offset(line->to, origin));
    if (const auto* arc = std::get_if<ShapePath::Arc>(&command)) {
      // Only the two ends are added, so the points do not bound the curve between them.
      points.push_back(arc_point(*arc, arc->start_angle, origin));
      points.push_back(arc_point(*arc, arc->end_angle, origin));
    }
  }
}

}  // namespace

// Adding each call's origin turns frame coordinates into window ones. Stroke width and the frame's
// clipping are not counted, and nothing marks where one stroke ends.
std::vector<Point> RecordingPainter::stroke_points() const {
  std::vector<Point> points;
  for (const GeometryCall& call : geometries()) {
    for (const FrameCommand& command : call.geometry.commands()) {
      if (const auto* stroke = std::get_if<StrokeCommand>(&command)) append_path_points(stroke->path, call.origin, points);
    }
  }
  return points;
}

}  // namespace toolkit
