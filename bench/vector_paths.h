#pragma once
// Which vector paths a benchmark ran: the paths of a whole organ for the scenario labels, and
// benchmarks that run once per path, the path as an argument and skipped where it is missing.
#include <benchmark/benchmark.h>

#include <string>

#include "drevolt/synthesis/busbar/organ_engine.h"
#include "drevolt/vector_path.h"

namespace bench {

inline constexpr int kVectorPathCount = 2;

// The paths the organ's tone generator and busbar sums run.
inline std::string organ_vector_paths(const drevolt::OrganEngine& engine) {
  return "tones " + std::string(drevolt::vector_path_name(engine.generator.vector_path())) + ", busbars " +
         std::string(drevolt::vector_path_name(engine.continental.manual.vector_path()));
}

// Reads the path from argument `index` and names it in the label; false (and the run skipped)
// where the processor lacks it.
inline bool take_vector_path(benchmark::State& state, int index, drevolt::VectorPath& path) {
  path = static_cast<drevolt::VectorPath>(state.range(index));
  if (!drevolt::vector_path_supported(path)) {
    state.SkipWithError("this processor lacks the vector path");
    return false;
  }
  state.SetLabel(std::string(drevolt::vector_path_name(path)));
  return true;
}

}  // namespace bench
