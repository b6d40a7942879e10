/*
 * Turns pointer positions and motions into normalized slider values along the track's axis,
 * without any state.
 */
#include "ambrisk/widgets/sliders/slider_track.h"

#include "drevolt/safe_math.h"

namespace ambrisk {

float track_pointer_value(const SliderTrack& track, toolkit::Point p) {
  // Written as a negation so that a NaN length also returns 0 and never reaches the division.
  if (!(track.length > 0.0f)) return 0.0f;
  if (track.axis == SliderTrack::Axis::Vertical) {
    return 1.0f - drevolt::safe_clamp((p.y - track.start) / track.length, 0.0f, 1.0f);
  }
  return drevolt::safe_clamp((p.x - track.start) / track.length, 0.0f, 1.0f);
}

float track_fine_change(const SliderTrack& track, PointerMotion motion) {
  if (!(track.length > 0.0f)) return 0.0f;
  // Screen y grows downwards, so an upward motion is negated to raise the value.
  const float along = track.axis == SliderTrack::Axis::Vertical ? -motion.dy : motion.dx;
  return along * SLIDER_FINE_FACTOR / track.length;
}

}  // namespace ambrisk
