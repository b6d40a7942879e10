#pragma once
// Which vector paths a benchmark ran: the paths of a whole instrument for the scenario labels, and
// benchmarks that run once per path, the path as an argument and skipped where it is missing.
#include <benchmark/benchmark.h>

#include <string>

#include "drevolt/vector_path.h"
#include "src/vornikel_plugin.h"

namespace bench {

inline constexpr int kVectorPathCount = 2;

// The paths the organ's tone generator, busbar sums and Compact octave filters and the reverb's
// networks run.
inline std::string instrument_vector_paths(const vornikel::VornikelPlugin& plugin) {
  const drevolt::OrganEngine& engine = plugin.engine();
  const auto name = [](drevolt::VectorPath path) { return std::string(drevolt::vector_path_name(path)); };
  return "tones " + name(engine.generator.vector_path()) + ", busbars " +
         name(engine.continental.manual.vector_path()) + ", octave filters " +
         name(engine.compact.octave_filters().vector_path()) + ", reverb " +
         name(plugin.fx_chain().reverb().vector_path());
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
