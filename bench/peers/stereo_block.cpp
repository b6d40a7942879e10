/*
 * Takes the largest absolute sample of both channels, 0 for a silent block.
 */
#include "bench/peers/stereo_block.h"

#include <cmath>

namespace bench {

float StereoBlock::peak() const {
  float peak = 0.0f;
  for (uint32_t i = 0; i < kBlockSize; ++i) peak = std::fmax(peak, std::fmax(std::fabs(left[i]), std::fabs(right[i])));
  return peak;
}

}  // namespace bench
