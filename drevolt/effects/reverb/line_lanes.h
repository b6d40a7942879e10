#pragma once
// Delay lines kept side by side for the reverbs' vector steps: their cells in one run, and each
// line's start, size and write position in arrays, so that the positions step in the lanes and
// only the reads and writes of cells go line by line. Templates of the lane type
// (drevolt/lane_types.h), built for each vector path.
#include <cstddef>
#include <cstdint>

#include "drevolt/lane_types.h"

namespace drevolt {

// Cells each line holds past its length, as every reverb line does (reverb_stages.h).
inline constexpr uint32_t kLineSlack = 4;

// Plain pointers, so that the AVX2 builds call no inline function that other files share.
struct LaneLines {
  float* cells;            // every line, one after another
  const uint32_t* starts;  // each line's first cell in `cells`
  const uint32_t* sizes;   // each line's cells
  uint32_t* positions;     // the cell each line writes next, from its start
};

template <class Lanes>
typename Lanes::Floats read_cells(const float* cells, typename Lanes::Uints at) {
  typename Lanes::Floats lanes;
  for (std::size_t i = 0; i < Lanes::kWidth; ++i) lanes[i] = cells[at[i]];
  return lanes;
}

template <class Lanes>
void write_cells(float* cells, typename Lanes::Uints at, typename Lanes::Floats values) {
  // Unrolled, each lane's index and value come straight out of the vectors.
#pragma GCC unroll 8
  for (std::size_t i = 0; i < Lanes::kWidth; ++i) cells[at[i]] = values[i];
}

// Where in `cells` each of lines l.. wrote `back` writes ago (1 <= back <= size).
template <class Lanes>
typename Lanes::Uints cells_written_ago(const LaneLines& lines, std::size_t l, typename Lanes::Uints back) {
  using Uints = typename Lanes::Uints;
  const auto size = load_lanes<Lanes, Uints>(lines.sizes + l);
  const auto position = load_lanes<Lanes, Uints>(lines.positions + l);
  const Uints wrap = reinterpret_cast<Uints>(position < back) & size;
  return load_lanes<Lanes, Uints>(lines.starts + l) + (position + wrap - back);
}

// `count` lines from `first`, each read `length` writes ago, where its size is its length plus
// kLineSlack: the cell kLineSlack past the one it writes next, as DelayLine::tap(length) reads it.
template <class Lanes>
void read_full_lengths(const LaneLines& lines, std::size_t first, std::size_t count, float* taps) {
  using Uints = typename Lanes::Uints;
  for (std::size_t l = first; l < first + count; l += Lanes::kWidth) {
    const auto size = load_lanes<Lanes, Uints>(lines.sizes + l);
    const Uints ahead = load_lanes<Lanes, Uints>(lines.positions + l) + kLineSlack;
    const Uints read = ahead - (reinterpret_cast<Uints>(ahead >= size) & size);
    store_lanes<Lanes>(taps + l, read_cells<Lanes>(lines.cells, load_lanes<Lanes, Uints>(lines.starts + l) + read));
  }
}

// Lines 0..count - 1 take writes[l] and step on, as DelayLine::write does.
template <class Lanes>
void write_lines(const LaneLines& lines, std::size_t count, const float* writes) {
  using Uints = typename Lanes::Uints;
  for (std::size_t l = 0; l < count; l += Lanes::kWidth) {
    const auto size = load_lanes<Lanes, Uints>(lines.sizes + l);
    const auto position = load_lanes<Lanes, Uints>(lines.positions + l);
    write_cells<Lanes>(lines.cells, load_lanes<Lanes, Uints>(lines.starts + l) + position,
                       load_lanes<Lanes, typename Lanes::Floats>(writes + l));
    const Uints next = position + 1;
    store_lanes<Lanes>(lines.positions + l, next & reinterpret_cast<Uints>(next != size));
  }
}

}  // namespace drevolt
