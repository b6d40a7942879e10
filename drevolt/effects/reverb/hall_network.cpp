#include "drevolt/effects/reverb/hall_network.h"

#include <cmath>
#include <emmintrin.h>

#include "drevolt/effects/reverb/flush_lanes.h"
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

// The lines step four to a vector, as every x86-64 processor has them.
struct Sse2Lanes : LaneTypes<4> {};

void build_allpasses(std::array<AllpassFilter, 4>& allpasses, const std::array<std::size_t, 4>& references,
                     float sample_rate, LineArena& arena) {
  for (std::size_t i = 0; i < 4; ++i) {
    allpasses[i].length = scaled_length(references[i], sample_rate, kRoomHallReferenceHz);
    allpasses[i].line = arena.take(allpasses[i].length + 4);
    allpasses[i].gain = kInputAllpassGain;
  }
}

// In-place Walsh-Hadamard transform in natural order on lines 0-3 (`low`) and 4-7 (`high`),
// scaled to keep the energy. Each butterfly gives a + b at j and a - b at j + half, as written.
void hadamard8(__m128& low, __m128& high) {
  for (__m128* v : {&low, &high}) {
    // half = 1: the pairs (0, 1) and (2, 3).
    const __m128 a1 = _mm_shuffle_ps(*v, *v, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128 b1 = _mm_shuffle_ps(*v, *v, _MM_SHUFFLE(3, 3, 1, 1));
    const __m128 sums = _mm_shuffle_ps(_mm_add_ps(a1, b1), _mm_sub_ps(a1, b1), _MM_SHUFFLE(2, 0, 2, 0));
    *v = _mm_shuffle_ps(sums, sums, _MM_SHUFFLE(3, 1, 2, 0));
    // half = 2: the pairs (0, 2) and (1, 3).
    const __m128 a2 = _mm_shuffle_ps(*v, *v, _MM_SHUFFLE(1, 0, 1, 0));
    const __m128 b2 = _mm_shuffle_ps(*v, *v, _MM_SHUFFLE(3, 2, 3, 2));
    *v = _mm_shuffle_ps(_mm_add_ps(a2, b2), _mm_sub_ps(a2, b2), _MM_SHUFFLE(3, 2, 1, 0));
  }
  // half = 4: line j with line j + 4.
  const __m128 sum = _mm_add_ps(low, high);
  const __m128 difference = _mm_sub_ps(low, high);
  low = _mm_mul_ps(sum, _mm_set1_ps(kInverseSqrt8));
  high = _mm_mul_ps(difference, _mm_set1_ps(kInverseSqrt8));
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

  alignas(16) std::array<float, 8> reads;
  for (std::size_t k = 0; k < 8; ++k) {
    oscillators[k].advance();
    reads[k] = lines[k].read_cubic(static_cast<float>(lengths[k]) - 1.0f + oscillators[k].x * depth);
  }
  // Per line: state = flush((1 - damping) y + damping state), mixed = decay (bright y + (1 - bright) state).
  __m128 mixed[2];
  for (std::size_t half = 0; half < 2; ++half) {
    const std::size_t k = 4 * half;
    const __m128 y = _mm_load_ps(&reads[k]);
    const __m128 state = flush_non_normal_lanes<Sse2Lanes>(
        _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&line_terms.pass[k]), y),
                   _mm_mul_ps(_mm_loadu_ps(&line_terms.damping[k]), _mm_loadu_ps(&damping_states[k]))));
    _mm_storeu_ps(&damping_states[k], state);
    mixed[half] = _mm_mul_ps(_mm_loadu_ps(&line_terms.decay[k]),
                             _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&line_terms.bright[k]), y),
                                        _mm_mul_ps(_mm_loadu_ps(&line_terms.dark[k]), state)));
  }
  hadamard8(mixed[0], mixed[1]);
  // Lines 0-3 take the left feed, lines 4-7 the right.
  alignas(16) std::array<float, 8> writes;
  const __m128 left_feed = _mm_add_ps(mixed[0], _mm_set1_ps(0.5f * diffused_left));
  const __m128 right_feed = _mm_add_ps(mixed[1], _mm_set1_ps(0.5f * diffused_right));
  _mm_store_ps(&writes[0], flush_non_normal_lanes<Sse2Lanes>(left_feed));
  _mm_store_ps(&writes[4], flush_non_normal_lanes<Sse2Lanes>(right_feed));
  for (std::size_t k = 0; k < 8; ++k) lines[k].write(writes[k]);
  alignas(16) std::array<float, 4> low;
  _mm_store_ps(low.data(), mixed[0]);
  return {output_gain * low[1], output_gain * low[2]};
}

void HallNetwork::set_decay(float decay_s, float damping_pole, float sample_rate) {
  for (std::size_t k = 0; k < 8; ++k) {
    line_inputs[k] = line_loop_inputs(lengths[k], decay_s, sample_rate, damping_pole);
    line_terms.decay[k] = line_inputs[k].decay;
    line_terms.bright[k] = line_inputs[k].bright;
    line_terms.dark[k] = 1.0f - line_inputs[k].bright;
    line_terms.damping[k] = line_inputs[k].damping;
    line_terms.pass[k] = 1.0f - line_inputs[k].damping;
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
