#pragma once
#include <array>

#include "bench/scenarios.h"

namespace bench {

// The two output channels of one block, with the pointer table a host hands to a plug-in.
struct StereoBlock {
  std::array<float, kBlockSize> left{};
  std::array<float, kBlockSize> right{};
  std::array<float*, 2> channels{left.data(), right.data()};

  StereoBlock() = default;
  StereoBlock(const StereoBlock&) = delete;  // the pointer table points into this object
  StereoBlock& operator=(const StereoBlock&) = delete;

  float peak() const;
};

}  // namespace bench
