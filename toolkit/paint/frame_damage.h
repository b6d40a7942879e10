#pragma once

// Damage: where a window's next frame may differ from the frame on screen, in device pixels. The two
// recordings are compared in order, since equal calls in another order paint other pixels: their
// calls are paired in order, each with an equal call under the same clips, and every call left
// without a pair (changed, added or gone), where it was and where it is, is damage. Window thread
// only.

#include <vector>

#include "toolkit/paint/device_rect.h"
#include "toolkit/paint/placed_frame.h"

namespace toolkit {

struct Damage {
  // Each may overlap the others; none is empty.
  std::vector<DeviceRect> rects;

  static Damage whole(const DeviceRect& window) { return window.empty() ? Damage{} : Damage{{window}}; }
};

// The whole window when nothing on screen can be trusted: no frame on screen (the first, or kept
// pixels that were lost), or one of another window size or scale.
Damage frame_damage(const PlacedFrame* on_screen, const PlacedFrame& next);
// The same where the calls both frames begin and end with alike are known: `alike` is
// alike_ends(*on_screen, next), as placing `next` after `on_screen` returned it.
Damage frame_damage(const PlacedFrame* on_screen, const PlacedFrame& next, AlikeEnds alike);

}  // namespace toolkit
