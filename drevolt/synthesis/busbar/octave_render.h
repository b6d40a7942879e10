#pragma once
// The tone generator's octave render, written once over a lane type (drevolt/lane_types.h) so
// that the SSE2 and the AVX2 builds of it run the same float operations in the same order on
// every lane and render the same bits.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "drevolt/lane_types.h"
#include "drevolt/synthesis/busbar/saw_table.h"

namespace drevolt {

// One octave's table as plain numbers (see SawTable::index and SawTable::fraction).
struct OctaveTable {
  const float* values;  // SawTable::values: one more than the length, the last repeating the first
  uint32_t shift;
  uint32_t frac_mask;
  float frac_scale;
};

// The inputs of one sample's render of every octave.
struct OctaveRenderInput {
  const OctaveTable* tables;     // one per octave
  const uint32_t* pulse_widths;  // one per octave, as a fraction of a turn
  const uint32_t* phases;        // the twelve pitch classes of octave 0
  std::size_t octave_count;
};

// Each lane's sample and the next are one 8-byte load, and two shuffles part them: half the
// loads of reading them apart. AVX2's gather instruction ran fewer instructions but took longer
// on the processor measured.
template <class Lanes>
void gather(const float* values, typename Lanes::Uints index, typename Lanes::Floats& value,
            typename Lanes::Floats& next) {
  static_assert(Lanes::kWidth == 4, "two pairs to a half");
  typedef float Pair __attribute__((vector_size(8)));
  typedef float Half __attribute__((vector_size(16)));
  uint32_t at[4];
  std::memcpy(at, &index, sizeof at);
  Pair p[4];
  for (std::size_t i = 0; i < 4; ++i) std::memcpy(&p[i], &values[at[i]], sizeof(Pair));
  const Half low = __builtin_shufflevector(p[0], p[1], 0, 1, 2, 3);
  const Half high = __builtin_shufflevector(p[2], p[3], 0, 1, 2, 3);
  value = __builtin_shufflevector(low, high, 0, 2, 4, 6);
  next = __builtin_shufflevector(low, high, 1, 3, 5, 7);
}

// SawTable::read on every lane: the step is next minus value, as SawTable takes it.
template <class Lanes>
typename Lanes::Floats read_lanes(const OctaveTable& table, typename Lanes::Uints phase) {
  using Floats = typename Lanes::Floats;
  using Ints = typename Lanes::Ints;
  const typename Lanes::Uints index = phase >> table.shift;
  // The bits below the index are fewer than 24: exact as a signed integer and as a float.
  const Floats fraction = __builtin_convertvector(reinterpret_cast<Ints>(phase & table.frac_mask), Floats) * table.frac_scale;
  Floats value, next;
  gather<Lanes>(table.values, index, value, next);
  return value + (next - value) * fraction;
}

// Pitch classes first..first + kWidth - 1 of one octave. Two ramps a width apart make a
// zero-mean pulse of that width.
template <class Lanes>
void render_lanes(const OctaveTable& table, const uint32_t* phases, uint32_t octave, uint32_t width,
                  float* out) {
  typename Lanes::Uints phase;
  std::memcpy(&phase, phases, sizeof phase);
  // Octave o runs at 2^o times octave 0; the bits shifted out are whole cycles.
  phase <<= octave;
  const typename Lanes::Floats tone = read_lanes<Lanes>(table, phase) - read_lanes<Lanes>(table, phase - width);
  std::memcpy(out, &tone, sizeof tone);
}

// Every octave's twelve tones into `tones` (octave o at tones[12 * o]), a lane group at a time.
template <class Lanes, std::size_t kPitchClasses>
void render_octaves(const OctaveRenderInput& input, float* tones) {
  static_assert(kPitchClasses % Lanes::kWidth == 0);
  // Copies that no store to `tones` can alias, so the loop keeps them in registers.
  const uint32_t* const phases = input.phases;
  for (std::size_t octave = 0; octave < input.octave_count; ++octave) {
    const OctaveTable table = input.tables[octave];
    const uint32_t width = input.pulse_widths[octave];
    const auto shift = static_cast<uint32_t>(octave);
    float* out = tones + kPitchClasses * octave;
    for (std::size_t pc = 0; pc < kPitchClasses; pc += Lanes::kWidth) {
      render_lanes<Lanes>(table, phases + pc, shift, width, out + pc);
    }
  }
}

// The per-tone one-pole over `count` slots (a whole number of lane groups): each state follows
// its tone, and the state is what sounds.
template <class Lanes>
void filter_tones(const float* coeffs, float* states, float* tones, std::size_t count) {
  using Floats = typename Lanes::Floats;
  for (std::size_t t = 0; t < count; t += Lanes::kWidth) {
    Floats coeff;
    Floats state;
    Floats tone;
    std::memcpy(&coeff, coeffs + t, sizeof coeff);
    std::memcpy(&state, states + t, sizeof state);
    std::memcpy(&tone, tones + t, sizeof tone);
    state += coeff * (tone - state);
    std::memcpy(states + t, &state, sizeof state);
    std::memcpy(tones + t, &state, sizeof state);
  }
}

// The AVX2 builds; only where vector_path_supported(VectorPath::kAvx2).
void render_octaves_avx2(const OctaveRenderInput& input, float* tones);
void filter_tones_avx2(const float* coeffs, float* states, float* tones, std::size_t count);

}  // namespace drevolt
