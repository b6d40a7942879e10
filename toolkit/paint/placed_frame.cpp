#include "toolkit/paint/placed_frame.h"

#include <algorithm>

#include "toolkit/paint/call_extent.h"

namespace toolkit {

PlacedFrame place_frame(std::vector<RecordingPainter::Call> calls, const PaintExtents& extents, float scale,
                        std::uint32_t width, std::uint32_t height) {
  PlacedFrame frame;
  place_frame(frame, std::move(calls), extents, scale, width, height);
  return frame;
}

namespace {

// The clips in force at every call; clips only narrow, so each is the one below cut by its rect.
void place_clips(PlacedFrame& frame, const PaintExtents& extents) {
  std::vector<DeviceRect> outer;
  DeviceRect clip = frame.window;
  for (const RecordingPainter::Call& call : frame.calls) {
    if (const auto* push = std::get_if<RecordingPainter::PushClipCall>(&call)) {
      outer.push_back(clip);
      clip = clip.intersected(extents.clip_pixels(push->bounds, frame.scale));
    } else if (std::holds_alternative<RecordingPainter::PopClipCall>(call)) {
      // A pop without its push changes nothing, as a canvas ignores it.
      if (!outer.empty()) {
        clip = outer.back();
        outer.pop_back();
      }
    }
    frame.clips.push_back(clip);
  }
}

// A call that paints nothing (a push or pop of a clip among them) reaches nothing.
DeviceRect reach(const PlacedFrame& frame, std::size_t i, const PaintExtents& extents) {
  const DeviceRect extent = call_extent(frame.calls[i], extents, frame.scale);
  return extent.empty() ? DeviceRect{} : extent.intersected(frame.clips[i]);
}

}  // namespace

AlikeEnds place_frame(PlacedFrame& frame, std::vector<RecordingPainter::Call> calls, const PaintExtents& extents,
                      float scale, std::uint32_t width, std::uint32_t height, const PlacedFrame* before) {
  frame.calls = std::move(calls);
  frame.scale = scale;
  frame.window = {0, 0, static_cast<int>(width), static_cast<int>(height)};
  frame.clips.clear();
  frame.clips.reserve(frame.calls.size());
  place_clips(frame, extents);
  const AlikeEnds alike = before != nullptr ? alike_ends(*before, frame) : AlikeEnds{};
  const std::size_t count = frame.calls.size();
  frame.reaches.resize(count);
  if (before != nullptr) {
    std::copy_n(before->reaches.begin(), alike.head, frame.reaches.begin());
    std::copy_n(before->reaches.end() - alike.tail, alike.tail, frame.reaches.end() - alike.tail);
  }
  for (std::size_t i = alike.head; i < count - alike.tail; ++i) frame.reaches[i] = reach(frame, i, extents);
  return alike;
}

AlikeEnds alike_ends(const PlacedFrame& before, const PlacedFrame& after) {
  if (before.scale != after.scale || before.window != after.window) return {};
  const std::vector<RecordingPainter::Call>& a = before.calls;
  const std::vector<RecordingPainter::Call>& b = after.calls;
  const std::size_t shorter = std::min(a.size(), b.size());
  // The calls both begin with run under the same clips; those both end with are held to theirs.
  AlikeEnds alike;
  while (alike.head < shorter && a[alike.head] == b[alike.head]) ++alike.head;
  while (alike.tail < shorter - alike.head &&
         before.clips[a.size() - 1 - alike.tail] == after.clips[b.size() - 1 - alike.tail] &&
         a[a.size() - 1 - alike.tail] == b[b.size() - 1 - alike.tail]) {
    ++alike.tail;
  }
  return alike;
}

}  // namespace toolkit
