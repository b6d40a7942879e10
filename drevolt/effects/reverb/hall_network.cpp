/*
 * Builds and runs the eight-line hall, whose reference lengths are scaled to the running rate and
 * whose lines share one run of arena cells. set_decay works from the lengths that build stored, so
 * build comes first, and until set_decay has run output_gain is 0 and the hall is silent. Each
 * process call moves the oscillators on, then hands pointers to the state to one lane step, which
 * updates cells, positions and damping states in place.
 */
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

// Four lanes, as every x86-64 processor has them.
struct Sse2Lanes : LaneTypes<4> {};

void build_lines(HallNetwork& hall, float sample_rate, LineArena& arena) {
  const auto scaled = [sample_rate](std::size_t reference) {
    return scaled_length(reference, sample_rate, kRoomHallReferenceHz);
  };
  // In double, so a whole number of samples (12 at 48 kHz) is not rounded up to the next one.
  const auto sweep_cells = saturating_cast<uint32_t>(std::ceil(kDepthSeconds * sample_rate));
  for (std::size_t k = 0; k < kHallLines; ++k) {
    // Scaling can turn a prime into a composite, so the prime is looked for afterwards.
    hall.lengths[k] = next_prime(scaled(kLineLengths[k]));
    hall.lines.sizes[k] = static_cast<uint32_t>(hall.lengths[k]) + sweep_cells + kLineSlack;
  }
  for (std::size_t i = 0; i < kHallAllpasses / 2; ++i) {
    hall.allpass_lengths[i] = scaled(kLeftAllpassLengths[i]);
    // The right side follows the left's four, as diffuse_inputs pairs allpass k with k + 4.
    hall.allpass_lengths[4 + i] = scaled(kRightAllpassLengths[i]);
  }
  for (std::size_t i = 0; i < kHallAllpasses; ++i) {
    hall.lines.sizes[kHallLines + i] = static_cast<uint32_t>(hall.allpass_lengths[i]) + kLineSlack;
  }
  // Last, since take derives each line's start from the sizes set above.
  hall.lines.take(arena);
}

}  // namespace

HallNetwork HallNetwork::build(float sample_rate, LineArena& arena) {
  HallNetwork hall;
  build_lines(hall, sample_rate, arena);
  for (std::size_t k = 0; k < kHallLines; ++k) {
    hall.read_bases[k] = static_cast<float>(hall.lengths[k]) - 1.0f;
    // The cubic read takes four cells from its delay on.
    const uint32_t size = hall.lines.sizes[k];
    // A read at whole delay i also takes i + 3, and cells_written_ago reaches back at most size,
    // hence size - 3.
    hall.read_uppers[k] = size < 4 ? 1.0f : static_cast<float>(size - 3);
    hall.oscillators.set(k, QuadratureLfo::make(kStartSine[k], kStartCosine[k], kOscillatorHz[k], sample_rate));
  }
  // At 48 kHz this is 12, so a line's delay swings between length - 13 and length + 11, inside its
  // upper bound of length + 13.
  hall.depth = static_cast<float>(kDepthSeconds * sample_rate);
  hall.vector_path = fastest_vector_path();
  return hall;
}

StereoFrame HallNetwork::process(float left, float right) {
  // Stepped first, so that the sweeps passed below belong to this sample.
  oscillators.advance<Sse2Lanes>();
  const HallStep step{line_terms.lanes(damping_states),
                      read_bases.data(),
                      read_uppers.data(),
                      oscillators.x.data(),
                      depth,
                      kInputAllpassGain,
                      lines.lanes(),
                      left,
                      right};
  const StereoFrame out =
      vector_path == VectorPath::kAvx2 ? step_hall_avx2(step) : step_hall<Sse2Lanes, Sse2Lanes>(step);
  return {output_gain * out.left, output_gain * out.right};
}

void HallNetwork::set_decay(float decay_s, float damping_pole, float sample_rate) {
  for (std::size_t k = 0; k < 8; ++k) {
    line_inputs[k] = line_loop_inputs(lengths[k], decay_s, sample_rate, damping_pole);
    line_terms.set(k, line_inputs[k]);
  }
  // Worked out from all eight lines' inputs, so it follows the loop.
  output_gain = hall_output_gain(line_inputs, sample_rate);
}

void HallNetwork::clear() {
  lines.clear();
  damping_states.fill(0.0f);
}

}  // namespace drevolt
