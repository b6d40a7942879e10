/*
 * Runs the current voice over each pair of sub-samples and, until position_ reaches 1, blends it
 * linearly with the outgoing voice.
 */
#include "drevolt/effects/distortion/distortion_shaper.h"

#include <algorithm>

namespace drevolt {

void DistortionShaper::select(DistortionShape shape, float crossfade_step) {
  if (shape != current_.shape) {
    // The copy takes the voice's previous input along, so the old curve continues unbroken, and
    // current_ starts from the same value.
    outgoing_ = current_;
    current_.shape = shape;
    position_ = 0.0f;
  }
  if (position_ < 1.0f) position_ = std::min(position_ + crossfade_step, 1.0f);
}

SubSamples DistortionShaper::process(SubSamples u, float drive, float bias) {
  if (first_sample_) {
    // Start both antiderivatives where the signal is, not from 0, so the first output is plain.
    first_sample_ = false;
    const float first_input = effective_drive(current_.shape, drive) * u.first + bias;
    current_.previous = first_input;
    outgoing_.previous = first_input;
  }
  const SubSamples incoming = current_.process(u, drive, bias);
  if (position_ >= 1.0f) return incoming;
  const SubSamples leaving = outgoing_.process(u, drive, bias);
  return {leaving.first + (incoming.first - leaving.first) * position_,
          leaving.second + (incoming.second - leaving.second) * position_};
}

SubSamples DistortionShaper::Voice::process(SubSamples u, float drive, float bias) {
  const float d = effective_drive(shape, drive);
  const float offset = bias == 0.0f ? 0.0f : shape_curve(shape, bias);
  const float sa = d * u.first + bias;
  const float sb = d * u.second + bias;
  // The intervals join without a gap: with previous 0.2, sa 0.5 and sb 0.6, the means cover
  // 0.2..0.5 and 0.5..0.6, and 0.6 starts the next call.
  const SubSamples y{adaa_shape(shape, sa, previous, terms) - offset, adaa_shape(shape, sb, sa, terms) - offset};
  previous = sb;
  return y;
}

}  // namespace drevolt
