/*
 * Lays the lines end to end: sizes 5, 7 and 6 give starts 0, 5, 12 and take 18 cells.
 */
#include "drevolt/effects/reverb/line_run.h"

#include <cassert>

namespace drevolt {

float* take_line_run(std::span<const uint32_t> sizes, std::span<uint32_t> starts, LineArena& arena) {
  assert(starts.size() == sizes.size());
  uint32_t cells = 0;
  for (std::size_t l = 0; l < sizes.size(); ++l) {
    starts[l] = cells;
    cells += sizes[l];
  }
  return arena.take_cells(cells);
}

}  // namespace drevolt
