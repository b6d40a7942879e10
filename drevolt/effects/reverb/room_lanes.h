#pragma once
// One sample of the room network, written once over a lane type (drevolt/lane_types.h) so that
// its SSE2 and AVX2 builds run the same float operations in the same order on every line. The
// lines' positions step in the lanes too; only the reads and writes of cells go line by line.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "drevolt/effects/reverb/flush_lanes.h"
#include "drevolt/effects/stereo_frame.h"

namespace drevolt {

inline constexpr std::size_t kRoomCombs = 16;      // eight a side, left first, in parallel
inline constexpr std::size_t kRoomAllpasses = 8;   // four a side, left first, in series
inline constexpr std::size_t kRoomLines = kRoomCombs + kRoomAllpasses;
// Cells each line holds past its length, as every reverb line does (reverb_stages.h).
inline constexpr uint32_t kRoomLineSlack = 4;
inline constexpr float kRoomAllpassGain = 0.5f;

// The inputs and state of one sample as plain arrays, per comb or per line (the combs, then the
// allpasses): plain pointers, so the AVX2 build calls no inline function that other files share.
struct RoomStep {
  const float* decay;
  const float* bright;
  const float* dark;  // 1 - bright
  const float* damping;
  const float* pass;  // 1 - damping
  float* damping_states;
  float* cells;            // every line, one after another
  const uint32_t* starts;  // each line's first cell in `cells`
  const uint32_t* sizes;   // each line's cells: its length + kRoomLineSlack
  uint32_t* positions;     // the cell each line writes next, from its start
  float input;             // the mono feed of the combs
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

// Each line's v, the cell written `length` steps ago: it sits kRoomLineSlack cells past the one
// the line writes next. Every line is read before any is written, as each reads its own.
template <class Lanes>
void read_lines(const RoomStep& step, float* taps) {
  using Uints = typename Lanes::Uints;
  for (std::size_t l = 0; l < kRoomLines; l += Lanes::kWidth) {
    const auto size = load_lanes<Lanes, Uints>(step.sizes + l);
    const Uints ahead = load_lanes<Lanes, Uints>(step.positions + l) + kRoomLineSlack;
    const Uints read = ahead - (reinterpret_cast<Uints>(ahead >= size) & size);
    store_lanes<Lanes>(taps + l, read_cells<Lanes>(step.cells, load_lanes<Lanes, Uints>(step.starts + l) + read));
  }
}

// Per comb: state = flush(pass v + damping state), and the line takes
// flush(decay (bright v + dark state) + input).
template <class Lanes>
void step_combs(const RoomStep& step, const float* taps, float* writes) {
  using Floats = typename Lanes::Floats;
  for (std::size_t c = 0; c < kRoomCombs; c += Lanes::kWidth) {
    const auto terms = [c](const float* term) { return load_lanes<Lanes, Floats>(term + c); };
    const Floats v = terms(taps);
    const Floats state =
        flush_non_normal_lanes<Lanes>(terms(step.pass) * v + terms(step.damping) * terms(step.damping_states));
    store_lanes<Lanes>(step.damping_states + c, state);
    const Floats loop = terms(step.bright) * v + terms(step.dark) * state;
    store_lanes<Lanes>(writes + c, flush_non_normal_lanes<Lanes>(terms(step.decay) * loop + step.input));
  }
}

// Each side's comb sum through its four allpasses in series, the two sides in the first two
// lanes of `Pair`: each line takes flush(x + gain v), and x becomes v - x.
template <class Pair>
StereoFrame step_allpasses(const float* taps, float* writes) {
  using Floats = typename Pair::Floats;
  constexpr std::size_t kSide = kRoomAllpasses / 2;
  constexpr std::size_t kLeft = kRoomCombs;
  constexpr std::size_t kRight = kRoomCombs + kSide;
  float comb_left = 0.0f;
  float comb_right = 0.0f;
  for (std::size_t i = 0; i < kRoomCombs / 2; ++i) comb_left += taps[i];
  for (std::size_t i = kRoomCombs / 2; i < kRoomCombs; ++i) comb_right += taps[i];
  Floats x = {comb_left, comb_right};
  for (std::size_t k = 0; k < kSide; ++k) {
    const Floats v = {taps[kLeft + k], taps[kRight + k]};
    const Floats w = flush_non_normal_lanes<Pair>(x + kRoomAllpassGain * v);
    writes[kLeft + k] = w[0];
    writes[kRight + k] = w[1];
    x = v - x;
  }
  return {x[0], x[1]};
}

template <class Lanes>
void write_lines(const RoomStep& step, const float* writes) {
  using Uints = typename Lanes::Uints;
  for (std::size_t l = 0; l < kRoomLines; l += Lanes::kWidth) {
    const auto size = load_lanes<Lanes, Uints>(step.sizes + l);
    const auto position = load_lanes<Lanes, Uints>(step.positions + l);
    write_cells<Lanes>(step.cells, load_lanes<Lanes, Uints>(step.starts + l) + position,
                       load_lanes<Lanes, typename Lanes::Floats>(writes + l));
    const Uints next = position + 1;
    store_lanes<Lanes>(step.positions + l, next & reinterpret_cast<Uints>(next != size));
  }
}

// The room's sample before its output gain: `Lanes` steps the lines and combs, `Pair` (four
// lanes or more) the two allpass chains. By value: the pointers then stay in registers, as no
// store through them can reach a copy.
template <class Lanes, class Pair>
StereoFrame step_room(RoomStep step) {
  float taps[kRoomLines];
  float writes[kRoomLines];
  read_lines<Lanes>(step, taps);
  step_combs<Lanes>(step, taps, writes);
  const StereoFrame out = step_allpasses<Pair>(taps, writes);
  write_lines<Lanes>(step, writes);
  return out;
}

// The AVX2 build; only where vector_path_supported(VectorPath::kAvx2).
StereoFrame step_room_avx2(RoomStep step);

}  // namespace drevolt
