// The hall's lines, stepped four or eight to a vector, against each line and allpass stepped on
// its own delay line as written: the same bits, sample by sample.
#include "drevolt/effects/reverb/hall_network.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "drevolt/effects/reverb/reverb_stages.h"
#include "drevolt/random.h"
#include "drevolt/safe_math.h"
#include "tests/drevolt/effects/reverb/built_network.h"
#include "tests/support/float_values.h"

namespace drevolt {
namespace {

void direct_hadamard8(std::array<float, 8>& v) {
  for (std::size_t half = 1; half < 8; half *= 2) {
    for (std::size_t i = 0; i < 8; i += 2 * half) {
      for (std::size_t j = i; j < i + half; ++j) {
        const float a = v[j];
        const float b = v[j + half];
        v[j] = a + b;
        v[j + half] = a - b;
      }
    }
  }
  for (float& x : v) x *= 0.35355338f;
}

// The network as its formula reads, on delay lines of its own of the network's sizes, with
// oscillators of its own that start as the network's, and the network's loop settings.
struct DirectHall {
  explicit DirectHall(float rate) : built(rate), own(built.network.lines.sizes) {
    const QuadratureLfoBank<8>& bank = built.network.oscillators;
    for (std::size_t i = 0; i < 8; ++i) {
      allpasses[i] = {own.lines[8 + i], built.network.allpass_lengths[i], 0.6f};
      oscillators[i] = {bank.x[i], bank.y[i], bank.sine_step[i], bank.cosine_step[i], 0};
    }
  }

  StereoFrame process(float left, float right) {
    HallNetwork& hall = built.network;
    float diffused_left = left;
    float diffused_right = right;
    for (std::size_t i = 0; i < 4; ++i) diffused_left = allpasses[i].process(diffused_left);
    for (std::size_t i = 4; i < 8; ++i) diffused_right = allpasses[i].process(diffused_right);
    std::array<float, 8> mixed;
    for (std::size_t k = 0; k < 8; ++k) {
      oscillators[k].advance();
      const float delay = static_cast<float>(hall.lengths[k]) - 1.0f + oscillators[k].x * hall.depth;
      const float y = own.lines[k].read_cubic(delay);
      const TankInputs& loop = hall.line_inputs[k];
      hall.damping_states[k] = flush_non_normal((1.0f - loop.damping) * y + loop.damping * hall.damping_states[k]);
      mixed[k] = loop.decay * (loop.bright * y + (1.0f - loop.bright) * hall.damping_states[k]);
    }
    direct_hadamard8(mixed);
    for (std::size_t k = 0; k < 8; ++k) {
      const float feed = k < 4 ? diffused_left : diffused_right;
      own.lines[k].write(flush_non_normal(mixed[k] + 0.5f * feed));
    }
    return {hall.output_gain * mixed[1], hall.output_gain * mixed[2]};
  }

  BuiltNetwork<HallNetwork> built;
  DirectLines<HallNetwork::kLines> own;
  std::array<AllpassFilter, 8> allpasses;
  std::array<QuadratureLfo, 8> oscillators;
};

using test_support::bits;

// Random stereo input, a loud burst, single subnormal and huge samples, then silence down to the
// flushed tail, with the decay and damping changed on the way; at three rates.
TEST(HallNetworkTest, VectorsGiveTheBitsOfTheDirectForm) {
  for (float rate : {8000.0f, 44100.0f, 96000.0f}) {
    SCOPED_TRACE(rate);
    BuiltNetwork<HallNetwork> vectors(rate);
    DirectHall direct(rate);
    uint32_t draw = 41;
    const auto random = [&draw] { return 2.0f * unit_from_draw(draw = xorshift32(draw)) - 1.0f; };
    for (uint32_t n = 0; n < 60000; ++n) {
      if (n % 15000 == 0) {
        const float decay_s = 0.2f + 3.0f * (random() + 1.0f);
        const float pole = 0.5f * (random() + 1.0f);
        vectors.network.set_decay(decay_s, pole, rate);
        direct.built.network.set_decay(decay_s, pole, rate);
      }
      float left = n < 30000 ? random() : 0.0f;
      float right = n < 30000 ? random() : 0.0f;
      if (n == 100) left = 1e30f;
      if (n == 101) right = std::numeric_limits<float>::denorm_min();
      if (n >= 200 && n < 260) left = right = 1e4f;
      const StereoFrame expected = direct.process(left, right);
      const StereoFrame got = vectors.network.process(left, right);
      ASSERT_EQ(bits(got.left), bits(expected.left)) << "sample " << n;
      ASSERT_EQ(bits(got.right), bits(expected.right)) << "sample " << n;
    }
    for (std::size_t k = 0; k < 8; ++k) {
      EXPECT_EQ(bits(vectors.network.damping_states[k]), bits(direct.built.network.damping_states[k])) << k;
    }
  }
}

}  // namespace
}  // namespace drevolt
