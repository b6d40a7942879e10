#include "toolkit/paint/call_extent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit {
namespace {

// Partly covered pixels around an edge: anti-aliasing, and the canvas's rounding of edges to the
// nearest device pixel (a hairline or a one-pixel minimum may reach one pixel past its logical edge).
constexpr int kFringe = 1;
// cairo's default mitre limit: a mitre join reaches up to this many half line widths from its point.
constexpr float kMiterLimit = 10.0f;
// Far beyond any window; keeps the rounding inside int.
constexpr float kMaxDevice = 1.0e7f;

bool finite(float v) { return std::isfinite(v); }
bool finite(const Rect& r) { return finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height); }

int device_floor(float logical, float scale) {
  return int(std::floor(std::clamp(logical * scale, -kMaxDevice, kMaxDevice)));
}
int device_ceil(float logical, float scale) { return int(std::ceil(std::clamp(logical * scale, -kMaxDevice, kMaxDevice))); }

// The device pixels a logical rectangle touches, grown by `fringe` on every side.
DeviceRect covering(const Rect& r, float scale, int fringe) {
  if (!finite(r) || r.width < 0.0f || r.height < 0.0f) return {};
  return {device_floor(r.x, scale) - fringe, device_floor(r.y, scale) - fringe,
          device_ceil(r.x + r.width, scale) + fringe, device_ceil(r.y + r.height, scale) + fringe};
}

DeviceRect shifted(const DeviceRect& r, int dx0, int dy0, int dx1, int dy1) {
  return {r.x0 + dx0, r.y0 + dy0, r.x1 + dx1, r.y1 + dy1};
}

// How far a stroke reaches past its path: half its width, more where caps or joins stick out.
float stroke_reach(const Stroke& stroke) {
  if (!(stroke.width > 0.0f) || !finite(stroke.width)) return -1.0f;  // draws nothing
  float reach = 0.5f * stroke.width;
  if (stroke.cap == LineCap::Square) reach *= std::numbers::sqrt2_v<float>;
  if (stroke.join == LineJoin::Miter) reach = std::max(reach, 0.5f * stroke.width * kMiterLimit);
  return reach;
}

// A command's extent in window coordinates (the frame's origin added), before the frame's clip.
DeviceRect command_extent(const FrameCommand& command, Point origin, const PaintExtents& extents, float scale) {
  if (const auto* text = std::get_if<TextCommand>(&command)) {
    const FrameText& t = text->text;
    TextRecord record{t.content, t.font, t.size, t.line_height, t.color, {t.position.x + origin.x, t.position.y + origin.y},
                      t.align_x, t.align_y, std::nullopt};
    return text_extent(record, extents, scale);
  }
  const ShapePath& path = std::holds_alternative<FillCommand>(command) ? std::get<FillCommand>(command).path
                                                                      : std::get<StrokeCommand>(command).path;
  const std::optional<Rect> box = path.bounds();
  if (!box) return {};
  float grow = 0.0f;
  if (const auto* stroke = std::get_if<StrokeCommand>(&command)) {
    grow = stroke_reach(stroke->stroke);
    if (grow < 0.0f) return {};
  }
  return covering(box->translated(origin.x, origin.y).grown(grow), scale, kFringe);
}

}  // namespace

DeviceRect quad_extent(const Quad& quad, const PaintExtents& extents, float scale) {
  const Rect& b = quad.bounds;
  const Shadow& s = quad.shadow;
  if (!finite(b) || !(b.width > 0.0f) || !(b.height > 0.0f) || !finite(s.offset_x) || !finite(s.offset_y) ||
      !finite(s.blur_radius)) {
    return {};
  }
  const DeviceRect box = covering(b, scale, kFringe);
  if (!(s.color.a > 0.0f)) return box;
  const int margin = extents.shadow_margin(s.blur_radius, scale);
  const DeviceRect shadow = shifted(box, device_floor(s.offset_x, scale) - margin, device_floor(s.offset_y, scale) - margin,
                                    device_ceil(s.offset_x, scale) + margin, device_ceil(s.offset_y, scale) + margin);
  return box.united(shadow);
}

DeviceRect text_extent(const TextRecord& text, const PaintExtents& extents, float scale) {
  const Rect ink = extents.text_ink(text);
  if (!(ink.width > 0.0f) || !(ink.height > 0.0f)) return {};
  const DeviceRect box = covering(ink, scale, kFringe);
  return text.clip ? box.intersected(extents.clip_pixels(*text.clip, scale)) : box;
}

DeviceRect geometry_extent(const Geometry& geometry, Point origin, const PaintExtents& extents, float scale) {
  const Rect frame{origin.x, origin.y, geometry.size.width, geometry.size.height};
  if (!finite(frame)) return {};
  DeviceRect drawn;
  for (const FrameCommand& command : geometry.commands()) drawn = drawn.united(command_extent(command, origin, extents, scale));
  DeviceRect extent = drawn.intersected(covering(frame, scale, 0));
  if (geometry.cache_id != 0) {
    const int x = int(std::lround(std::clamp(origin.x * scale, -kMaxDevice, kMaxDevice)));
    const int y = int(std::lround(std::clamp(origin.y * scale, -kMaxDevice, kMaxDevice)));
    const DeviceRect raster{x, y, x + device_ceil(geometry.size.width, scale), y + device_ceil(geometry.size.height, scale)};
    extent = extent.united(raster.intersected(shifted(drawn, -kFringe, -kFringe, kFringe, kFringe)));
  }
  return extent;
}

DeviceRect call_extent(const RecordingPainter::Call& call, const PaintExtents& extents, float scale) {
  if (const auto* quad = std::get_if<RecordingPainter::QuadCall>(&call)) return quad_extent(quad->quad, extents, scale);
  if (const auto* text = std::get_if<RecordingPainter::TextCall>(&call)) return text_extent(text->text, extents, scale);
  if (const auto* geometry = std::get_if<RecordingPainter::GeometryCall>(&call)) {
    return geometry_extent(geometry->geometry, geometry->origin, extents, scale);
  }
  return {};
}

}  // namespace toolkit
