#pragma once

// PlacedFrame: a recorded frame placed on the device pixels of a window: every call with the clip in
// force while it paints and the pixels it can change. Two frames are compared by it (frame_damage),
// and a canvas draws one tile by tile from it. Window thread only.

#include <cstdint>
#include <vector>

#include "toolkit/paint/device_rect.h"
#include "toolkit/paint/paint_extents.h"
#include "toolkit/paint/recording_painter.h"

namespace toolkit {

struct PlacedFrame {
  std::vector<RecordingPainter::Call> calls;
  // One per call. A drawing call's reach is its extent cut by the clips in force and the window; a
  // push or pop of a clip paints nothing and reaches nothing (what it changes is the clips of the
  // calls after it).
  std::vector<DeviceRect> reaches;
  // One per call: the clips in force while it paints, as the pixels they let through (the window when
  // none is); after a push, its clip; after a pop, the one it uncovers.
  std::vector<DeviceRect> clips;
  float scale = 1.0f;
  DeviceRect window;  // {0, 0, width, height}
};

// `scale`: device pixels per logical pixel; width and height: the window's device pixels.
PlacedFrame place_frame(std::vector<RecordingPainter::Call> calls, const PaintExtents& extents, float scale,
                        std::uint32_t width, std::uint32_t height);
// The same into `frame`, whose vectors keep their memory.
void place_frame(PlacedFrame& frame, std::vector<RecordingPainter::Call> calls, const PaintExtents& extents, float scale,
                 std::uint32_t width, std::uint32_t height);

}  // namespace toolkit
