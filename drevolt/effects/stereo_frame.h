#pragma once

namespace drevolt {

// One stereo sample as it travels through the effect chain.
struct StereoFrame {
  float left = 0.0f;
  float right = 0.0f;
};

}  // namespace drevolt
