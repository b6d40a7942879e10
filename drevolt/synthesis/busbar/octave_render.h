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
  const SawSegment* segments;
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

// The table reads go lane by lane: AVX2's gather instruction ran fewer instructions but took
// longer on the processor measured.
template <class Lanes>
typename Lanes::Floats gather(const float* base, typename Lanes::Uints index) {
  constexpr std::size_t kStride = sizeof(SawSegment) / sizeof(float);
  uint32_t at[Lanes::kWidth];
  float lanes[Lanes::kWidth];
  std::memcpy(at, &index, sizeof at);
  for (std::size_t i = 0; i < Lanes::kWidth; ++i) lanes[i] = base[kStride * at[i]];
  typename Lanes::Floats read;
  std::memcpy(&read, lanes, sizeof read);
  return read;
}

template <class Lanes>
typename Lanes::Floats read_lanes(const OctaveTable& table, typename Lanes::Uints phase) {
  using Floats = typename Lanes::Floats;
  using Ints = typename Lanes::Ints;
  const typename Lanes::Uints index = phase >> table.shift;
  // The bits below the index are fewer than 24: exact as a signed integer and as a float.
  const Floats fraction = __builtin_convertvector(reinterpret_cast<Ints>(phase & table.frac_mask), Floats) * table.frac_scale;
  const Floats value = gather<Lanes>(&table.segments->value, index);
  const Floats slope = gather<Lanes>(&table.segments->slope, index);
  return value + slope * fraction;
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

// Every octave's twelve tones into `tones` (octave o at tones[12 * o]): as many wide groups of
// pitch classes as fit, the rest in narrow ones.
template <class Wide, class Narrow, std::size_t kPitchClasses>
void render_octaves(const OctaveRenderInput& input, float* tones) {
  static_assert(kPitchClasses % Narrow::kWidth == 0);
  for (std::size_t octave = 0; octave < input.octave_count; ++octave) {
    const OctaveTable& table = input.tables[octave];
    const uint32_t width = input.pulse_widths[octave];
    const auto shift = static_cast<uint32_t>(octave);
    float* out = tones + kPitchClasses * octave;
    std::size_t pc = 0;
    for (; pc + Wide::kWidth <= kPitchClasses; pc += Wide::kWidth) {
      render_lanes<Wide>(table, input.phases + pc, shift, width, out + pc);
    }
    for (; pc < kPitchClasses; pc += Narrow::kWidth) {
      render_lanes<Narrow>(table, input.phases + pc, shift, width, out + pc);
    }
  }
}

// The AVX2 build; only where vector_path_supported(VectorPath::kAvx2).
void render_octaves_avx2(const OctaveRenderInput& input, float* tones);

}  // namespace drevolt
