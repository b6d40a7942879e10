#pragma once
// The end of every rendered sample: master gain on top of a fixed output factor, a hard clamp
// (the output's only bound: there is no limiter), and the scope feed. Audio thread.
#include "drevolt/osc_buffer/osc_buffer.h"
#include "drevolt/stereo_sample.h"

namespace drevolt {

inline constexpr float kOutputFactor = 18.621f;  // a fixed +25.4 dB
inline constexpr float kOutputLimit = 4.0f;

// Each channel times gain * kOutputFactor, clamped to +-4; a non-finite channel becomes 0.
StereoSample scale_and_clamp_output(StereoSample chain_output, float gain);

// scale_and_clamp_output, then the mean of the two cleaned channels into the scope.
StereoSample output_stage(StereoSample chain_output, float gain, OscBuffer& scope);

}  // namespace drevolt
