/*
 * Scales and bounds the final stereo sample, then feeds its mean to the scope.
 */
#include "drevolt/output_stage.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

float clamp_channel(float y) {
  // Tested before the clamp, which would turn an infinity into full level.
  if (!std::isfinite(y)) return 0.0f;
  return nan_min(kOutputLimit, nan_max(-kOutputLimit, y));
}

}  // namespace

StereoSample scale_and_clamp_output(StereoSample chain_output, float gain) {
  // Gain 0.5 gives 9.3105, so an input of 0.5 reaches 4.655 and clamps to 4.
  const float k = gain * kOutputFactor;
  return {clamp_channel(chain_output.left * k), clamp_channel(chain_output.right * k)};
}

StereoSample output_stage(StereoSample chain_output, float gain, OscBuffer& scope) {
  const StereoSample out = scale_and_clamp_output(chain_output, gain);
  scope.push((out.left + out.right) * 0.5f);
  return out;
}

}  // namespace drevolt
