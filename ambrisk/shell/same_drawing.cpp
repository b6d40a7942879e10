/*
 * Decides whether two recorded frames are equal by walking their painter calls in step. Sequences
 * are compared item by item, each item is a variant whose alternatives must match, and the
 * overload for that alternative compares its values, going down into paths, paints and text. The
 * walk ends at the first difference. Geometry with a cache id is the shortcut: its commands are
 * not visited.
 */
#include "ambrisk/shell/same_drawing.h"

#include <algorithm>

namespace ambrisk {
namespace {

using toolkit::RecordingPainter;

bool same(const toolkit::ShapePath::MoveTo& a, const toolkit::ShapePath::MoveTo& b) { return a.to == b.to; }
bool same(const toolkit::ShapePath::LineTo& a, const toolkit::ShapePath::LineTo& b) { return a.to == b.to; }
// Values are compared as recorded, without tolerance. Arcs from 0 to π and from 2π to 3π trace the
// same curve yet count as different, so the error is towards reporting a change.
bool same(const toolkit::ShapePath::Arc& a, const toolkit::ShapePath::Arc& b) {
  return a.center == b.center && a.radius == b.radius && a.start_angle == b.start_angle && a.end_angle == b.end_angle;
}
// Nothing to compare: same_variant has already established that both commands are a Close.
bool same(const toolkit::ShapePath::Close&, const toolkit::ShapePath::Close&) { return true; }
bool same(const toolkit::Color& a, const toolkit::Color& b) { return a == b; }
bool same(const toolkit::LinearGradient& a, const toolkit::LinearGradient& b) {
  return a.start == b.start && a.end == b.end && a.stops == b.stops;
}

// Declared first: the templates below call overloads defined after them.
bool same(const toolkit::ShapePath& a, const toolkit::ShapePath& b);
// An overload for a new alternative needs a declaration here too. The argument types live in
// toolkit, so the lookup made when a template is instantiated searches there and not in this
// unnamed namespace.
bool same(const toolkit::FillCommand& a, const toolkit::FillCommand& b);
bool same(const toolkit::StrokeCommand& a, const toolkit::StrokeCommand& b);
bool same(const toolkit::TextCommand& a, const toolkit::TextCommand& b);
bool same(const RecordingPainter::QuadCall& a, const RecordingPainter::QuadCall& b);
bool same(const RecordingPainter::TextCall& a, const RecordingPainter::TextCall& b);
bool same(const RecordingPainter::GeometryCall& a, const RecordingPainter::GeometryCall& b);
bool same(const RecordingPainter::PushClipCall& a, const RecordingPainter::PushClipCall& b);
bool same(const RecordingPainter::PopClipCall& a, const RecordingPainter::PopClipCall& b);

// Two variants hold the same alternative with the same value.
template <class Variant>
bool same_variant(const Variant& a, const Variant& b) {
  // Has to precede the visit, since std::get throws when b holds another alternative than a.
  if (a.index() != b.index()) return false;
  // The decay strips const and the reference, leaving the plain type by which std::get picks the
  // value out of b.
  return std::visit(
      [&b](const auto& value) { return same(value, std::get<std::decay_t<decltype(value)>>(b)); }, a);
}

template <class Item>
bool same_sequence(const std::vector<Item>& a, const std::vector<Item>& b) {
  // Passing both ends makes sequences of different length unequal and keeps the walk from running
  // past the shorter one. Two empty sequences are equal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Item& x, const Item& y) { return same_variant(x, y); });
}

bool same(const toolkit::ShapePath& a, const toolkit::ShapePath& b) { return same_sequence(a.commands(), b.commands()); }
bool same(const toolkit::Stroke& a, const toolkit::Stroke& b) {
  // The paint is a variant, so a plain colour differs from a gradient even if all the gradient's
  // stops have that colour.
  return same_variant(a.paint, b.paint) && a.width == b.width && a.cap == b.cap && a.join == b.join;
}
bool same(const toolkit::FrameText& a, const toolkit::FrameText& b) {
  return a.content == b.content && a.position == b.position && a.color == b.color && a.size == b.size &&
         a.line_height == b.line_height && a.font == b.font && a.align_x == b.align_x && a.align_y == b.align_y;
}
bool same(const toolkit::FillCommand& a, const toolkit::FillCommand& b) {
  return same(a.path, b.path) && same_variant(a.paint, b.paint);
}
bool same(const toolkit::StrokeCommand& a, const toolkit::StrokeCommand& b) {
  return same(a.path, b.path) && same(a.stroke, b.stroke);
}
bool same(const toolkit::TextCommand& a, const toolkit::TextCommand& b) { return same(a.text, b.text); }

bool same(const toolkit::Geometry& a, const toolkit::Geometry& b) {
  // Comparing ids first means a cached geometry never equals an uncached one, even with identical
  // commands.
  if (a.size != b.size || a.cache_id != b.cache_id) return false;
  // With id 7 on both sides, revisions 3 and 3 are equal and 3 and 4 are not, whatever the
  // commands hold. New commands under an old id and revision would therefore go unnoticed.
  if (a.cache_id != 0) return a.revision == b.revision;
  // Id 0 marks geometry without a cache, which leaves comparing the commands themselves.
  return same_sequence(a.commands, b.commands);
}

// The clip counts as well, because the same text cut off elsewhere looks different.
bool same(const toolkit::TextRecord& a, const toolkit::TextRecord& b) {
  return a.content == b.content && a.font == b.font && a.size == b.size && a.line_height == b.line_height &&
         a.color == b.color && a.position == b.position && a.align_x == b.align_x && a.align_y == b.align_y &&
         a.clip == b.clip;
}

bool same(const RecordingPainter::QuadCall& a, const RecordingPainter::QuadCall& b) {
  return a.quad.bounds == b.quad.bounds && a.quad.border == b.quad.border && a.quad.shadow == b.quad.shadow &&
         a.background == b.background;
}
bool same(const RecordingPainter::TextCall& a, const RecordingPainter::TextCall& b) { return same(a.text, b.text); }
// The origin is kept outside the geometry, so a cached drawing that only moved is still seen as a
// change.
bool same(const RecordingPainter::GeometryCall& a, const RecordingPainter::GeometryCall& b) {
  return a.origin == b.origin && same(a.geometry, b.geometry);
}
bool same(const RecordingPainter::PushClipCall& a, const RecordingPainter::PushClipCall& b) {
  return a.bounds == b.bounds;
}
// A pop carries no values; which clip it ends follows from its place in the sequence, which
// same_sequence checks.
bool same(const RecordingPainter::PopClipCall&, const RecordingPainter::PopClipCall&) { return true; }

}  // namespace

// Order matters: two calls that swap places make the frames differ even if they do not overlap on
// screen.
bool same_drawing(const RecordedFrame& a, const RecordedFrame& b) { return same_sequence(a, b); }

}  // namespace ambrisk
