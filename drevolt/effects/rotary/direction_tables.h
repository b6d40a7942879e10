#pragma once
#include <array>
#include <cstddef>
#include <cstring>

#include "drevolt/float_lanes.h"

namespace drevolt {

// Levels and brightnesses of a rotating source as four microphone paths hear it, one a lane.
struct DirectionResponse {
  lanes::Floats4 gain;
  // One-pole coefficients of the source's tone towards each microphone.
  lanes::Floats4 brightness;
};

// How a rotating source sounds from the side it faces a microphone: 0 dB and 16 kHz on axis,
// falling to -8 dB and about 3 kHz facing away. Built once per rate (main thread), so the rotors
// interpolate tables instead of evaluating exponentials per sample. Read-only after that.
class DirectionTables {
 public:
  static constexpr std::size_t kEntries = 65;

  explicit DirectionTables(float sample_rate);

  // `facing` holds the cosines between the source's axis and each microphone, -1..1 (clamped).
  // Inline: each rotor looks up its microphone paths every sample.
  DirectionResponse lookup(lanes::Floats4 facing) const {
    const lanes::Floats4 position = lanes::safe_clamp((1.0f - facing) / 2.0f, 0.0f, 1.0f) * kSteps;
    const lanes::Ints4 whole = lanes::truncate(position);
    const lanes::Ints4 i = whole < kLastSegment ? whole : lanes::Ints4{} + kLastSegment;
    const lanes::Floats4 f = position - lanes::to_floats(i);
    lanes::Floats4 rows[4];
    for (int lane = 0; lane < 4; ++lane) std::memcpy(&rows[lane], &segments_[i[lane]], sizeof rows[lane]);
    lanes::transpose(rows);
    return {rows[0] + rows[1] * f, rows[2] + rows[3] * f};
  }

 private:
  static constexpr float kSteps = static_cast<float>(kEntries - 1);
  static constexpr int kLastSegment = static_cast<int>(kEntries) - 2;

  // Each step is the next entry less this one, as interpolating between entries computes it,
  // and a segment is one load.
  struct alignas(16) Segment {
    float gain;
    float gain_step;
    float brightness;
    float brightness_step;
  };

  std::array<Segment, kEntries - 1> segments_{};
};

}  // namespace drevolt
