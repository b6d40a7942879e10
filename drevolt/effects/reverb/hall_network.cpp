#include "drevolt/effects/reverb/hall_network.h"

#include <cmath>

#include "drevolt/effects/reverb/reverb_decay.h"
#include "drevolt/effects/reverb/reverb_length.h"
#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr std::array<std::size_t, 8> kLineLengths = {1201, 1361, 1559, 1693, 1873, 2027, 2251, 2399};
constexpr std::array<std::size_t, 4> kLeftAllpassLengths = {210, 159, 562, 410};
constexpr std::array<std::size_t, 4> kRightAllpassLengths = {233, 173, 541, 389};
constexpr float kInputAllpassGain = 0.6f;
// Incommensurate rates, so the lines' modulations never line up.
constexpr std::array<double, 8> kOscillatorHz = {0.31, 0.37, 0.43, 0.53, 0.59, 0.67, 0.71, 0.79};
// sin and cos of k * 45 degrees, so the oscillators start spread around the circle.
constexpr float kDiagonal = 0.70710677f;
constexpr std::array<float, 8> kStartSine = {0.0f, kDiagonal, 1.0f, kDiagonal, 0.0f, -kDiagonal, -1.0f, -kDiagonal};
constexpr std::array<float, 8> kStartCosine = {1.0f, kDiagonal, 0.0f, -kDiagonal, -1.0f, -kDiagonal, 0.0f, kDiagonal};
constexpr double kDepthSeconds = 0.00025;
constexpr float kInverseSqrt8 = 0.35355338f;

void build_allpasses(std::array<AllpassFilter, 4>& allpasses, const std::array<std::size_t, 4>& references,
                     float sample_rate, LineArena& arena) {
  for (std::size_t i = 0; i < 4; ++i) {
    allpasses[i].length = scaled_length(references[i], sample_rate, kRoomHallReferenceHz);
    allpasses[i].line = arena.take(allpasses[i].length + 4);
    allpasses[i].gain = kInputAllpassGain;
  }
}

// In-place Walsh-Hadamard transform in natural order, scaled to keep the energy.
void hadamard8(std::array<float, 8>& v) {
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
  for (float& x : v) x *= kInverseSqrt8;
}

}  // namespace

HallNetwork HallNetwork::build(float sample_rate, LineArena& arena) {
  HallNetwork hall;
  // In double, so a whole number of samples (12 at 48 kHz) is not rounded up to the next one.
  const std::size_t sweep_cells =
      saturating_cast<std::size_t>(std::ceil(kDepthSeconds * sample_rate));
  for (std::size_t k = 0; k < 8; ++k) {
    hall.lengths[k] = next_prime(scaled_length(kLineLengths[k], sample_rate, kRoomHallReferenceHz));
    hall.lines[k] = arena.take(hall.lengths[k] + sweep_cells + 4);
    hall.oscillators[k] = QuadratureLfo::make(kStartSine[k], kStartCosine[k], kOscillatorHz[k], sample_rate);
  }
  build_allpasses(hall.left_allpasses, kLeftAllpassLengths, sample_rate, arena);
  build_allpasses(hall.right_allpasses, kRightAllpassLengths, sample_rate, arena);
  hall.depth = static_cast<float>(kDepthSeconds * sample_rate);
  return hall;
}

StereoFrame HallNetwork::process(float left, float right) {
  float diffused_left = left;
  float diffused_right = right;
  for (AllpassFilter& allpass : left_allpasses) diffused_left = allpass.process(diffused_left);
  for (AllpassFilter& allpass : right_allpasses) diffused_right = allpass.process(diffused_right);

  std::array<float, 8> mixed;
  for (std::size_t k = 0; k < 8; ++k) {
    oscillators[k].advance();
    const float y = lines[k].read_cubic(static_cast<float>(lengths[k]) - 1.0f + oscillators[k].x * depth);
    const TankInputs& loop = line_inputs[k];
    damping_states[k] = flush_non_normal((1.0f - loop.damping) * y + loop.damping * damping_states[k]);
    mixed[k] = loop.decay * (loop.bright * y + (1.0f - loop.bright) * damping_states[k]);
  }
  hadamard8(mixed);
  for (std::size_t k = 0; k < 8; ++k) {
    const float feed = k < 4 ? diffused_left : diffused_right;
    lines[k].write(flush_non_normal(mixed[k] + 0.5f * feed));
  }
  return {output_gain * mixed[1], output_gain * mixed[2]};
}

void HallNetwork::set_decay(float decay_s, float damping_pole, float sample_rate) {
  for (std::size_t k = 0; k < 8; ++k) {
    line_inputs[k] = line_loop_inputs(lengths[k], decay_s, sample_rate, damping_pole);
  }
  output_gain = hall_output_gain(line_inputs, sample_rate);
}

void HallNetwork::clear() {
  for (DelayLine& line : lines) line.clear();
  damping_states.fill(0.0f);
  for (AllpassFilter& allpass : left_allpasses) allpass.line.clear();
  for (AllpassFilter& allpass : right_allpasses) allpass.line.clear();
}

}  // namespace drevolt
