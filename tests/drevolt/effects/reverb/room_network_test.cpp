// The room's combs, stepped four to a vector, against each comb stepped on its own as written:
// the same bits, sample by sample.
#include "drevolt/effects/reverb/room_network.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "drevolt/random.h"
#include "drevolt/safe_math.h"
#include "tests/support/float_values.h"

namespace drevolt {
namespace {

// One comb as its formula reads: v from the line, the damping state, the flushed write.
float direct_comb(CombFilter& comb, const TankInputs& loop, float& damping_state, float input) {
  const float v = comb.line.tap(comb.length);
  damping_state = flush_non_normal((1.0f - loop.damping) * v + loop.damping * damping_state);
  comb.line.write(flush_non_normal(loop.decay * (loop.bright * v + (1.0f - loop.bright) * damping_state) + input));
  return v;
}

// The whole network in its direct form; `states` holds the sixteen damping states.
StereoFrame direct_room(RoomNetwork& room, std::array<float, 16>& states, float left, float right) {
  const float m = 0.5f * (left + right);
  float comb_left = 0.0f;
  float comb_right = 0.0f;
  for (std::size_t i = 0; i < 8; ++i) comb_left += direct_comb(room.left_combs[i], room.comb_inputs[i], states[i], m);
  for (std::size_t i = 0; i < 8; ++i) {
    comb_right += direct_comb(room.right_combs[i], room.comb_inputs[8 + i], states[8 + i], m);
  }
  for (RoomAllpass& allpass : room.left_allpasses) comb_left = allpass.process(comb_left);
  for (RoomAllpass& allpass : room.right_allpasses) comb_right = allpass.process(comb_right);
  return {room.output_gain * comb_left, room.output_gain * comb_right};
}

struct BuiltRoom {
  explicit BuiltRoom(float rate) {
    LineArena measuring;
    RoomNetwork::build(rate, measuring);
    arena = LineArena(measuring.cells_taken());
    room = RoomNetwork::build(rate, arena);
  }
  LineArena arena;
  RoomNetwork room;
};

using test_support::bits;

// Random input, a loud burst, single subnormal and huge samples, then silence down to the
// flushed tail, with the decay and damping changed on the way; at three rates.
TEST(RoomNetworkTest, LanesGiveTheBitsOfTheDirectForm) {
  for (float rate : {8000.0f, 44100.0f, 96000.0f}) {
    SCOPED_TRACE(rate);
    BuiltRoom lanes(rate);
    BuiltRoom direct(rate);
    std::array<float, 16> states{};
    uint32_t draw = 99;
    const auto random = [&draw] { return 2.0f * unit_from_draw(draw = xorshift32(draw)) - 1.0f; };
    for (uint32_t n = 0; n < 60000; ++n) {
      if (n % 15000 == 0) {
        const float decay_s = 0.2f + 3.0f * (random() + 1.0f);
        const float pole = 0.5f * (random() + 1.0f);
        lanes.room.set_decay(decay_s, pole, rate);
        direct.room.set_decay(decay_s, pole, rate);
      }
      float left = n < 30000 ? random() : 0.0f;
      float right = n < 30000 ? random() : 0.0f;
      if (n == 100) left = 1e30f;
      if (n == 101) right = std::numeric_limits<float>::denorm_min();
      if (n >= 200 && n < 260) left = right = 1e4f;
      const StereoFrame expected = direct_room(direct.room, states, left, right);
      const StereoFrame got = lanes.room.process(left, right);
      ASSERT_EQ(bits(got.left), bits(expected.left)) << "sample " << n;
      ASSERT_EQ(bits(got.right), bits(expected.right)) << "sample " << n;
    }
    for (std::size_t c = 0; c < 16; ++c) EXPECT_EQ(bits(lanes.room.damping_states[c]), bits(states[c])) << c;
  }
}

}  // namespace
}  // namespace drevolt
