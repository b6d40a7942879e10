#include "drevolt/effects/reverb/room_network.h"

#include <algorithm>
#include <span>

#include "drevolt/effects/reverb/reverb_decay.h"
#include "drevolt/effects/reverb/reverb_length.h"

namespace drevolt {

namespace {

constexpr std::array<std::size_t, 8> kLeftCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 8> kRightCombLengths = {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640};
constexpr std::array<std::size_t, 4> kLeftAllpassLengths = {556, 441, 341, 225};
constexpr std::array<std::size_t, 4> kRightAllpassLengths = {579, 464, 364, 248};

// Four lanes, as every x86-64 processor has them.
struct Sse2Lanes : LaneTypes<4> {};

template <std::size_t N>
void build_allpasses(std::array<RoomAllpass, N>& allpasses, const std::array<std::size_t, N>& references,
                     float sample_rate, LineArena& arena) {
  for (std::size_t i = 0; i < N; ++i) {
    allpasses[i].length = scaled_length(references[i], sample_rate, kRoomHallReferenceHz);
    allpasses[i].line = arena.take(allpasses[i].length + 4);
  }
}

// The lanes count cells in 32 bits: the sixteen lines hold some thousands of cells each at any
// rate a host runs.
void build_combs(RoomNetwork& room, float sample_rate, LineArena& arena) {
  uint32_t cells = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    room.comb_lengths[i] = scaled_length(kLeftCombLengths[i], sample_rate, kRoomHallReferenceHz);
    room.comb_lengths[8 + i] = scaled_length(kRightCombLengths[i], sample_rate, kRoomHallReferenceHz);
  }
  for (std::size_t c = 0; c < RoomNetwork::kCombs; ++c) {
    room.comb_starts[c] = cells;
    room.comb_sizes[c] = static_cast<uint32_t>(room.comb_lengths[c]) + kCombSlack;
    cells += room.comb_sizes[c];
  }
  room.comb_cells = arena.take_cells(cells);
}

}  // namespace

RoomNetwork RoomNetwork::build(float sample_rate, LineArena& arena) {
  RoomNetwork room;
  build_combs(room, sample_rate, arena);
  build_allpasses(room.left_allpasses, kLeftAllpassLengths, sample_rate, arena);
  build_allpasses(room.right_allpasses, kRightAllpassLengths, sample_rate, arena);
  room.vector_path = fastest_vector_path();
  return room;
}

StereoFrame RoomNetwork::process(float left, float right) {
  const float m = 0.5f * (left + right);
  std::array<float, kCombs> taps;
  const CombStep step{comb_terms.decay.data(), comb_terms.bright.data(), comb_terms.dark.data(),
                      comb_terms.damping.data(), comb_terms.pass.data(),  comb_cells,
                      comb_starts.data(),        comb_sizes.data(),       comb_positions.data(),
                      damping_states.data(),     taps.data(),             m};
  if (vector_path == VectorPath::kAvx2) {
    step_combs_avx2(step);
  } else {
    step_combs<Sse2Lanes>(step);
  }
  float comb_left = 0.0f;
  float comb_right = 0.0f;
  for (std::size_t i = 0; i < 8; ++i) comb_left += taps[i];
  for (std::size_t i = 0; i < 8; ++i) comb_right += taps[8 + i];
  for (RoomAllpass& allpass : left_allpasses) comb_left = allpass.process(comb_left);
  for (RoomAllpass& allpass : right_allpasses) comb_right = allpass.process(comb_right);
  return {output_gain * comb_left, output_gain * comb_right};
}

void RoomNetwork::set_decay(float decay_s, float damping_pole, float sample_rate) {
  for (std::size_t c = 0; c < kCombs; ++c) {
    comb_inputs[c] = line_loop_inputs(comb_lengths[c], decay_s, sample_rate, damping_pole);
    const TankInputs& loop = comb_inputs[c];
    comb_terms.decay[c] = loop.decay;
    comb_terms.bright[c] = loop.bright;
    comb_terms.dark[c] = 1.0f - loop.bright;
    comb_terms.damping[c] = loop.damping;
    comb_terms.pass[c] = 1.0f - loop.damping;
  }
  output_gain = room_output_gain(std::span<const TankInputs>(comb_inputs.data(), 8), sample_rate);
}

void RoomNetwork::clear() {
  std::fill_n(comb_cells, comb_starts.back() + comb_sizes.back(), 0.0f);
  comb_positions.fill(0);
  damping_states.fill(0.0f);
  for (RoomAllpass& allpass : left_allpasses) allpass.line.clear();
  for (RoomAllpass& allpass : right_allpasses) allpass.line.clear();
}

}  // namespace drevolt
