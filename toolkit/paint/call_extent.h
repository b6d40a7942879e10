#pragma once

// Where one recorded call can paint, in device pixels, before the clips it was drawn under: each kind
// of call by its own rule, asking the canvas for what only it knows. Every pixel the canvas can
// change for the call lies inside; the rules err on the large side by the anti-aliasing fringe.

#include "toolkit/paint/device_rect.h"
#include "toolkit/paint/paint_extents.h"
#include "toolkit/paint/recording_painter.h"

namespace toolkit {

// A quad: its bounds grown by the fringe, with its shadow moved by its offset and spread by the
// canvas's mask margin. Empty for a quad the canvas leaves out (no area, a value that is not finite).
DeviceRect quad_extent(const Quad& quad, const PaintExtents& extents, float scale);

// A line of text: its shaped ink box grown by the fringe, cut by its own clip.
DeviceRect text_extent(const TextRecord& text, const PaintExtents& extents, float scale);

// A geometry placed at `origin`: each fill and stroke by its path grown by half the line width (more
// for square caps and mitre joins) and the fringe, each text by its ink box, all cut by the frame;
// a cached geometry also where its raster goes (the rounded origin and the rounded-up size).
DeviceRect geometry_extent(const Geometry& geometry, Point origin, const PaintExtents& extents, float scale);

// Any drawing call; empty for a push or pop of a clip, which paints nothing itself.
DeviceRect call_extent(const RecordingPainter::Call& call, const PaintExtents& extents, float scale);

}  // namespace toolkit
