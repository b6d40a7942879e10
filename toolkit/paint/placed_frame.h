#pragma once

// PlacedFrame: a recorded frame placed on the device pixels of a window: every call with the clip in
// force while it paints and the pixels it can change. Two frames are compared by it (frame_damage),
// and a canvas draws one tile by tile from it. Window thread only.

#include <cstddef>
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

// How many calls two frames placed on the same window begin and end with alike, the last under the
// same clips (the first run under the same clips by then); none for frames of other windows or scales.
// Never more in all than the shorter frame holds.
struct AlikeEnds {
  std::size_t head = 0;
  std::size_t tail = 0;
};
AlikeEnds alike_ends(const PlacedFrame& before, const PlacedFrame& after);

// `scale`: device pixels per logical pixel; width and height: the window's device pixels.
PlacedFrame place_frame(std::vector<RecordingPainter::Call> calls, const PaintExtents& extents, float scale,
                        std::uint32_t width, std::uint32_t height);
// The same into `frame`, whose vectors keep their memory. `before`, when given, is a frame placed
// earlier with the same extents (the one on screen): the calls the new one begins and ends with
// alike with it, under the same clips, reach what they reached there, and are not measured again.
// Returns how many those are (none without `before`).
AlikeEnds place_frame(PlacedFrame& frame, std::vector<RecordingPainter::Call> calls, const PaintExtents& extents,
                      float scale, std::uint32_t width, std::uint32_t height, const PlacedFrame* before = nullptr);

}  // namespace toolkit
