#include "drevolt/vector_path.h"

namespace drevolt {

VectorPath fastest_vector_path() {
  // The check also asks whether the system saves the wide registers on a task switch.
  static const VectorPath fastest = __builtin_cpu_supports("avx2") ? VectorPath::kAvx2 : VectorPath::kSse2;
  return fastest;
}

bool vector_path_supported(VectorPath path) {
  return path == VectorPath::kSse2 || fastest_vector_path() == VectorPath::kAvx2;
}

VectorPath supported_or_sse2(VectorPath path) {
  return vector_path_supported(path) ? path : VectorPath::kSse2;
}

std::string_view vector_path_name(VectorPath path) {
  return path == VectorPath::kAvx2 ? "avx2" : "sse2";
}

}  // namespace drevolt
