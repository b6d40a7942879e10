#pragma once

namespace drevolt {

// One sample of the stereo signal.
struct StereoSample {
  float left = 0.0f;
  float right = 0.0f;
};

}  // namespace drevolt
