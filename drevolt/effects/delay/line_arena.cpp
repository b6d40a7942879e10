/*
 * Hands out consecutive runs of cells by advancing a counter, which moves on a measuring arena
 * too, so its total sizes the block.
 */
#include "drevolt/effects/delay/line_arena.h"

#include <cassert>

namespace drevolt {

DelayLine LineArena::take(std::size_t cells) { return DelayLine(take_cells(cells), cells); }

float* LineArena::take_cells(std::size_t cells) {
  assert(cells >= 1);
  float* start = nullptr;
  if (cells_) {
    assert(taken_ + cells <= capacity_);
    start = cells_.get() + taken_;
  }
  taken_ += cells;
  return start;
}

}  // namespace drevolt
