#pragma once
// The room's comb step, written once over a lane type (drevolt/lane_types.h) so that its SSE2
// and AVX2 builds run the same float operations in the same order on every comb. The lines'
// positions step in the lanes too; only the reads and writes of the cells go comb by comb.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "drevolt/effects/reverb/flush_lanes.h"

namespace drevolt {

inline constexpr std::size_t kRoomCombs = 16;
// Cells each comb's line holds past its length, as every reverb line does (reverb_stages.h).
inline constexpr uint32_t kCombSlack = 4;

// One sample of the room's combs as plain arrays of kRoomCombs, left combs first: plain
// pointers, so the AVX2 build calls no inline function that other files share.
struct CombStep {
  const float* decay;
  const float* bright;
  const float* dark;  // 1 - bright
  const float* damping;
  const float* pass;  // 1 - damping
  float* cells;       // every comb's line, one after another
  const uint32_t* starts;  // each line's first cell in `cells`
  const uint32_t* sizes;   // each line's cells: its length + kCombSlack
  uint32_t* positions;     // the cell each line writes next, from its start
  float* damping_states;
  float* taps;  // out: what each line read, v
  float input;
};

// Of the lane type too, though it takes no part: see drevolt/lane_types.h.
template <class Lanes, class Vector, class Scalar>
Vector load_lanes(const Scalar* from) {
  Vector lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

template <class Lanes, class Vector, class Scalar>
void store_lanes(Scalar* to, Vector lanes) {
  std::memcpy(to, &lanes, sizeof lanes);
}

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

// Per comb: v is the cell written `length` steps ago, which sits kCombSlack cells past the one
// written next; state = flush(pass v + damping state), and the line takes
// flush(decay (bright v + dark state) + input). A line's read and write cells differ, so reading
// and writing a group of combs at a time matches reading all sixteen first.
// By value: the pointers then stay in registers, as no store through them can reach a copy.
template <class Lanes>
void step_combs(CombStep step) {
  using Uints = typename Lanes::Uints;
  using Floats = typename Lanes::Floats;
  for (std::size_t c = 0; c < kRoomCombs; c += Lanes::kWidth) {
    const auto start = load_lanes<Lanes, Uints>(step.starts + c);
    const auto size = load_lanes<Lanes, Uints>(step.sizes + c);
    const auto position = load_lanes<Lanes, Uints>(step.positions + c);
    const Uints ahead = position + kCombSlack;
    const Uints read = ahead - (reinterpret_cast<Uints>(ahead >= size) & size);
    const Floats v = read_cells<Lanes>(step.cells, start + read);
    store_lanes<Lanes>(step.taps + c, v);

    const auto terms = [c](const float* term) { return load_lanes<Lanes, Floats>(term + c); };
    const Floats state =
        flush_non_normal_lanes<Lanes>(terms(step.pass) * v + terms(step.damping) * terms(step.damping_states));
    store_lanes<Lanes>(step.damping_states + c, state);
    const Floats loop = terms(step.bright) * v + terms(step.dark) * state;
    write_cells<Lanes>(step.cells, start + position,
                       flush_non_normal_lanes<Lanes>(terms(step.decay) * loop + step.input));

    const Uints next = position + 1;
    store_lanes<Lanes>(step.positions + c, next & reinterpret_cast<Uints>(next != size));
  }
}

// The AVX2 build; only where vector_path_supported(VectorPath::kAvx2).
void step_combs_avx2(CombStep step);

}  // namespace drevolt
