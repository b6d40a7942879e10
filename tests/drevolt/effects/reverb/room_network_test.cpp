// The room's lines, stepped four or eight to a vector, against each comb and allpass stepped on
// its own delay line as written: the same bits, sample by sample.
#include "drevolt/effects/reverb/room_network.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "drevolt/random.h"
#include "drevolt/safe_math.h"
#include "tests/drevolt/effects/reverb/built_network.h"
#include "tests/support/float_values.h"

namespace drevolt {
namespace {

// One comb as its formula reads, on a delay line of its own: v from the line, the damping state,
// the flushed write.
float direct_comb(DelayLine& line, std::size_t length, const TankInputs& loop, float& damping_state, float input) {
  const float v = line.tap(length);
  damping_state = flush_non_normal((1.0f - loop.damping) * v + loop.damping * damping_state);
  line.write(flush_non_normal(loop.decay * (loop.bright * v + (1.0f - loop.bright) * damping_state) + input));
  return v;
}

// One series allpass as its formula reads, on a delay line of its own.
float direct_allpass(DelayLine& line, std::size_t length, float x) {
  const float v = line.tap(length);
  line.write(flush_non_normal(x + 0.5f * v));
  return v - x;
}

// The network in its direct form, on twenty-four delay lines of the network's sizes in place of
// its cells: sixteen combs, then four allpasses a side. `states` holds the combs' damping states.
struct DirectRoom {
  explicit DirectRoom(float rate) : built(rate), own(built.network.lines.sizes) {}

  StereoFrame process(float left, float right) {
    RoomNetwork& room = built.network;
    const float m = 0.5f * (left + right);
    float comb_left = 0.0f;
    float comb_right = 0.0f;
    for (std::size_t i = 0; i < 8; ++i) {
      comb_left += direct_comb(own.lines[i], room.comb_lengths[i], room.comb_inputs[i], states[i], m);
    }
    for (std::size_t i = 8; i < 16; ++i) {
      comb_right += direct_comb(own.lines[i], room.comb_lengths[i], room.comb_inputs[i], states[i], m);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      comb_left = direct_allpass(own.lines[16 + k], room.allpass_lengths[k], comb_left);
    }
    for (std::size_t k = 4; k < 8; ++k) {
      comb_right = direct_allpass(own.lines[16 + k], room.allpass_lengths[k], comb_right);
    }
    return {room.output_gain * comb_left, room.output_gain * comb_right};
  }

  BuiltNetwork<RoomNetwork> built;
  DirectLines<kRoomLines> own;
  std::array<float, 16> states{};
};

using test_support::bits;

// Random input, a loud burst, single subnormal and huge samples, then silence down to the
// flushed tail, with the decay and damping changed on the way; at three rates.
TEST(RoomNetworkTest, LanesGiveTheBitsOfTheDirectForm) {
  for (float rate : {8000.0f, 44100.0f, 96000.0f}) {
    SCOPED_TRACE(rate);
    BuiltNetwork<RoomNetwork> lanes(rate);
    DirectRoom direct(rate);
    uint32_t draw = 99;
    const auto random = [&draw] { return 2.0f * unit_from_draw(draw = xorshift32(draw)) - 1.0f; };
    for (uint32_t n = 0; n < 60000; ++n) {
      if (n % 15000 == 0) {
        const float decay_s = 0.2f + 3.0f * (random() + 1.0f);
        const float pole = 0.5f * (random() + 1.0f);
        lanes.network.set_decay(decay_s, pole, rate);
        direct.built.network.set_decay(decay_s, pole, rate);
      }
      float left = n < 30000 ? random() : 0.0f;
      float right = n < 30000 ? random() : 0.0f;
      if (n == 100) left = 1e30f;
      if (n == 101) right = std::numeric_limits<float>::denorm_min();
      if (n >= 200 && n < 260) left = right = 1e4f;
      const StereoFrame expected = direct.process(left, right);
      const StereoFrame got = lanes.network.process(left, right);
      ASSERT_EQ(bits(got.left), bits(expected.left)) << "sample " << n;
      ASSERT_EQ(bits(got.right), bits(expected.right)) << "sample " << n;
    }
    for (std::size_t c = 0; c < 16; ++c) EXPECT_EQ(bits(lanes.network.damping_states[c]), bits(direct.states[c])) << c;
  }
}

}  // namespace
}  // namespace drevolt
