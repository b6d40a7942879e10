#pragma once
#include <cstdint>
#include <span>

#include "drevolt/effects/delay/line_arena.h"

namespace drevolt {

// Main thread: takes one run of cells from `arena` for lines of `sizes` cells, one after another,
// and gives each line's first cell in `starts` (as many as `sizes`). Null on a measuring arena.
// The lanes count cells in 32 bits: a reverb's lines hold some thousands of cells each at any
// rate a host runs.
float* take_line_run(std::span<const uint32_t> sizes, std::span<uint32_t> starts, LineArena& arena);

}  // namespace drevolt
