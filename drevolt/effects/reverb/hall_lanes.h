#pragma once
// One sample of the hall network, written once over a lane type (drevolt/lane_types.h) so that
// its SSE2 and AVX2 builds run the same float operations in the same order on every line as the
// hall's formula does line by line.
#include <cstddef>

#include "drevolt/effects/reverb/damped_loops.h"
#include "drevolt/effects/reverb/flush_lanes.h"
#include "drevolt/effects/reverb/line_lanes.h"
#include "drevolt/effects/stereo_frame.h"

namespace drevolt {

inline constexpr std::size_t kHallLines = 8;       // the feedback lines
inline constexpr std::size_t kHallAllpasses = 8;   // four a side, left first, in series
inline constexpr float kHallInverseSqrt8 = 0.35355338f;

// The inputs and state of one sample as plain arrays per feedback line: plain pointers, so the
// AVX2 build calls no inline function that other files share.
struct HallStep {
  DampedLoopLanes loops;
  const float* read_base;   // length - 1: the cubic read's centre
  const float* read_upper;  // the furthest the cubic read may reach
  const float* sweeps;      // each line's oscillator, -1..1
  float depth;              // samples of sweep either way
  float allpass_gain;
  LaneLines lines;  // the feedback lines, then the allpasses (length + kLineSlack cells)
  float left;
  float right;
};

// Both sides through their four input allpasses in series, in the first two lanes of `Pair`:
// w = x + gain v, the line takes flush(w), and x becomes v - gain w.
template <class Pair>
typename Pair::Floats diffuse_inputs(const HallStep& step, const float* taps, float* writes) {
  using Floats = typename Pair::Floats;
  constexpr std::size_t kLeft = kHallLines;
  constexpr std::size_t kRight = kHallLines + kHallAllpasses / 2;
  Floats x = {step.left, step.right};
  for (std::size_t k = 0; k < kHallAllpasses / 2; ++k) {
    const Floats v = {taps[kLeft + k], taps[kRight + k]};
    const Floats w = x + step.allpass_gain * v;
    const Floats stored = flush_non_normal_lanes<Pair>(w);
    writes[kLeft + k] = stored[0];
    writes[kRight + k] = stored[1];
    x = v - step.allpass_gain * w;
  }
  return x;
}

// DelayLine::read_cubic on lines l..: four-point Lagrange interpolation at the swept delay,
// clamped to 1..upper (NaN to 1) as safe_clamp does.
template <class Lanes>
typename Lanes::Floats read_swept(const HallStep& step, std::size_t l) {
  using Floats = typename Lanes::Floats;
  using Ints = typename Lanes::Ints;
  using Uints = typename Lanes::Uints;
  const auto terms = [l](const float* term) { return load_lanes<Lanes, Floats>(term + l); };
  const Floats delay = terms(step.read_base) + terms(step.sweeps) * step.depth;
  const Floats one = Floats{} + 1.0f;
  const Floats upper = terms(step.read_upper);
  const Floats at_least_one = delay >= 1.0f ? delay : one;
  const Floats d = at_least_one > upper ? upper : at_least_one;
  // d >= 1, so the truncating conversion is the floor, and the whole part is exact as a float.
  const Ints whole = __builtin_convertvector(d, Ints);
  const Floats x = d - __builtin_convertvector(whole, Floats);
  const auto i = reinterpret_cast<Uints>(whole);
  const Floats p0 = read_cells<Lanes>(step.lines.cells, cells_written_ago<Lanes>(step.lines, l, i));
  const Floats p1 = read_cells<Lanes>(step.lines.cells, cells_written_ago<Lanes>(step.lines, l, i + 1));
  const Floats p2 = read_cells<Lanes>(step.lines.cells, cells_written_ago<Lanes>(step.lines, l, i + 2));
  const Floats p3 = read_cells<Lanes>(step.lines.cells, cells_written_ago<Lanes>(step.lines, l, i + 3));
  const Floats w0 = -x * (x - 1.0f) * (x - 2.0f) / 6.0f;
  const Floats w1 = (x + 1.0f) * (x - 1.0f) * (x - 2.0f) / 2.0f;
  const Floats w2 = -x * (x + 1.0f) * (x - 2.0f) / 2.0f;
  const Floats w3 = x * (x + 1.0f) * (x - 1.0f) / 6.0f;
  return ((w1 * p1 + w0 * p0) + w2 * p2) + w3 * p3;
}

// Per line: its damped loop of what it returns at its swept delay.
template <class Lanes>
void damp_lines(const HallStep& step, float* mixed) {
  for (std::size_t l = 0; l < kHallLines; l += Lanes::kWidth) {
    store_lanes<Lanes>(mixed + l, damp_loops<Lanes>(step.loops, l, read_swept<Lanes>(step, l)));
  }
}

// In-place Walsh-Hadamard transform in natural order on the eight lines, in two halves of four
// lanes, scaled to keep the energy. Each butterfly gives a + b at j and a - b at j + half.
template <class Pair>
void hadamard8(float* v) {
  using Floats = typename Pair::Floats;
  const auto within_half = [](Floats h) {
    // half = 1: the pairs (0, 1) and (2, 3).
    Floats a = __builtin_shufflevector(h, h, 0, 0, 2, 2);
    Floats b = __builtin_shufflevector(h, h, 1, 1, 3, 3);
    h = __builtin_shufflevector(a + b, a - b, 0, 5, 2, 7);
    // half = 2: the pairs (0, 2) and (1, 3).
    a = __builtin_shufflevector(h, h, 0, 1, 0, 1);
    b = __builtin_shufflevector(h, h, 2, 3, 2, 3);
    return __builtin_shufflevector(a + b, a - b, 0, 1, 6, 7);
  };
  const Floats low = within_half(load_lanes<Pair, Floats>(v));
  const Floats high = within_half(load_lanes<Pair, Floats>(v + 4));
  // half = 4: line j with line j + 4.
  store_lanes<Pair>(v, (low + high) * kHallInverseSqrt8);
  store_lanes<Pair>(v + 4, (low - high) * kHallInverseSqrt8);
}

// The hall's sample before its output gain: `Lanes` steps the lines, `Pair` (four lanes) the
// input allpasses and the Hadamard halves. Lines 0-3 take the left feed, lines 4-7 the right.
// Every line is read before any is written, as each reads its own. By value: the pointers then
// stay in registers, as no store through them can reach a copy.
template <class Lanes, class Pair>
StereoFrame step_hall(HallStep step) {
  using Floats = typename Pair::Floats;
  float taps[kHallLines + kHallAllpasses];
  float writes[kHallLines + kHallAllpasses];
  read_full_lengths<Lanes>(step.lines, kHallLines, kHallAllpasses, taps);
  const Floats diffused = diffuse_inputs<Pair>(step, taps, writes);
  damp_lines<Lanes>(step, writes);
  hadamard8<Pair>(writes);
  const StereoFrame out = {writes[1], writes[2]};
  for (std::size_t half = 0; half < 2; ++half) {
    float* mixed = writes + 4 * half;
    const Floats feed = load_lanes<Pair, Floats>(mixed) + 0.5f * diffused[half];
    store_lanes<Pair>(mixed, flush_non_normal_lanes<Pair>(feed));
  }
  write_lines<Lanes>(step.lines, kHallLines + kHallAllpasses, writes);
  return out;
}

// The AVX2 build; only where vector_path_supported(VectorPath::kAvx2).
StereoFrame step_hall_avx2(HallStep step);

}  // namespace drevolt
