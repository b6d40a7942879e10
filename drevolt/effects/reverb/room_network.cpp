/*
 * Sets up and runs the room reverb, in which one mono feed drives parallel combs whose sums pass
 * through allpasses in series. build() fixes the lengths that set_decay() later turns into loop
 * gains, so it has to come first.
 */
#include "drevolt/effects/reverb/room_network.h"

#include <cstdint>
#include <span>

#include "drevolt/effects/reverb/reverb_decay.h"
#include "drevolt/effects/reverb/reverb_length.h"

namespace drevolt {

namespace {

constexpr std::array<std::size_t, 8> kLeftCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
// Each right length is its left partner plus 23 samples, which makes the sides differ although
// they share one mono input.
constexpr std::array<std::size_t, 8> kRightCombLengths = {1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640};
constexpr std::array<std::size_t, 4> kLeftAllpassLengths = {556, 441, 341, 225};
constexpr std::array<std::size_t, 4> kRightAllpassLengths = {579, 464, 364, 248};

// Four lanes, as every x86-64 processor has them.
struct Sse2Lanes : LaneTypes<4> {};

void build_lines(RoomNetwork& room, float sample_rate, LineArena& arena) {
  const auto scaled = [sample_rate](std::size_t reference) {
    return scaled_length(reference, sample_rate, kRoomHallReferenceHz);
  };
  for (std::size_t i = 0; i < 8; ++i) {
    room.comb_lengths[i] = scaled(kLeftCombLengths[i]);
    room.comb_lengths[8 + i] = scaled(kRightCombLengths[i]);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    room.allpass_lengths[i] = scaled(kLeftAllpassLengths[i]);
    room.allpass_lengths[4 + i] = scaled(kRightAllpassLengths[i]);
  }
  // Combs come first and allpasses after them, the order in which step_room() indexes its taps.
  // The sizes must be complete before the arena hands out the lines.
  for (std::size_t l = 0; l < kRoomLines; ++l) {
    const std::size_t length = l < kRoomCombs ? room.comb_lengths[l] : room.allpass_lengths[l - kRoomCombs];
    room.lines.sizes[l] = static_cast<uint32_t>(length) + kLineSlack;
  }
  room.lines.take(arena);
}

}  // namespace

RoomNetwork RoomNetwork::build(float sample_rate, LineArena& arena) {
  RoomNetwork room;
  build_lines(room, sample_rate, arena);
  room.vector_path = fastest_vector_path();
  return room;
}

StereoFrame RoomNetwork::process(float left, float right) {
  const RoomStep step{comb_terms.lanes(damping_states),
                      lines.lanes(),
                      0.5f * (left + right)};
  const StereoFrame out =
      vector_path == VectorPath::kAvx2 ? step_room_avx2(step) : step_room<Sse2Lanes, Sse2Lanes>(step);
  return {output_gain * out.left, output_gain * out.right};
}

// Each comb gets a gain for its own length, so that all fall by 60 dB in the same time: for 1 s at
// 44100 Hz, 0.840 at 1116 samples but 0.776 at 1617.
void RoomNetwork::set_decay(float decay_s, float damping_pole, float sample_rate) {
  for (std::size_t c = 0; c < kCombs; ++c) {
    comb_inputs[c] = line_loop_inputs(comb_lengths[c], decay_s, sample_rate, damping_pole);
    comb_terms.set(c, comb_inputs[c]);
  }
  // The first eight inputs are the left combs; their gain serves both sides, which keeps the
  // stereo balance.
  output_gain = room_output_gain(std::span<const TankInputs>(comb_inputs.data(), 8), sample_rate);
}

// Loop gains and output gain survive, so the room can run on without another set_decay().
void RoomNetwork::clear() {
  lines.clear();
  damping_states.fill(0.0f);
}

}  // namespace drevolt
