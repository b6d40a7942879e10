#pragma once
#include <cstdint>

namespace framework {

// One sub-block of the host's output buffers. Channel slices are owned by the host and valid
// for the duration of one process call only; channel_count may be 0, 1 or 2 (or more).
struct AudioBlock {
  uint32_t frames = 0;
  uint32_t channel_count = 0;
  float* const* channels = nullptr;
};

}  // namespace framework
