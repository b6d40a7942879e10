#include "toolkit/paint/placed_frame.h"

#include "toolkit/paint/call_extent.h"

namespace toolkit {

PlacedFrame place_frame(std::vector<RecordingPainter::Call> calls, const PaintExtents& extents, float scale,
                        std::uint32_t width, std::uint32_t height) {
  PlacedFrame frame;
  place_frame(frame, std::move(calls), extents, scale, width, height);
  return frame;
}

void place_frame(PlacedFrame& frame, std::vector<RecordingPainter::Call> calls, const PaintExtents& extents, float scale,
                 std::uint32_t width, std::uint32_t height) {
  frame.calls = std::move(calls);
  frame.scale = scale;
  frame.window = {0, 0, static_cast<int>(width), static_cast<int>(height)};
  frame.reaches.clear();
  frame.clips.clear();
  frame.reaches.reserve(frame.calls.size());
  frame.clips.reserve(frame.calls.size());
  // The clips in force below the current one; clips only narrow, so each is the one below cut by its rect.
  std::vector<DeviceRect> outer;
  DeviceRect clip = frame.window;
  for (const RecordingPainter::Call& call : frame.calls) {
    if (const auto* push = std::get_if<RecordingPainter::PushClipCall>(&call)) {
      outer.push_back(clip);
      clip = clip.intersected(extents.clip_pixels(push->bounds, scale));
      frame.reaches.emplace_back();
    } else if (std::holds_alternative<RecordingPainter::PopClipCall>(call)) {
      // A pop without its push changes nothing, as a canvas ignores it.
      if (!outer.empty()) {
        clip = outer.back();
        outer.pop_back();
      }
      frame.reaches.emplace_back();
    } else {
      frame.reaches.push_back(call_extent(call, extents, scale).intersected(clip));
    }
    frame.clips.push_back(clip);
  }
}

}  // namespace toolkit
