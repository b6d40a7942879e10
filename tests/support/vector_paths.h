#pragma once
// The vector paths this processor runs, for tests that render on each and compare the bits.
#include <vector>

#include "drevolt/vector_path.h"

namespace test_support {

inline std::vector<drevolt::VectorPath> supported_vector_paths() {
  std::vector<drevolt::VectorPath> paths;
  for (drevolt::VectorPath path : {drevolt::VectorPath::kSse2, drevolt::VectorPath::kAvx2}) {
    if (drevolt::vector_path_supported(path)) paths.push_back(path);
  }
  return paths;
}

}  // namespace test_support
