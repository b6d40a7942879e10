#pragma once
#include <algorithm>
#include <array>
#include <cstddef>

#include "drevolt/safe_math.h"

namespace drevolt {

// Level and brightness of a rotating source as a microphone hears it.
struct DirectionResponse {
  float gain = 1.0f;
  // One-pole coefficient of the source's tone towards that microphone.
  float brightness = 1.0f;
};

// How a rotating source sounds from the side it faces a microphone: 0 dB and 16 kHz on axis,
// falling to -8 dB and about 3 kHz facing away. Built once per rate (main thread), so the rotors
// interpolate tables instead of evaluating exponentials per sample. Read-only after that.
class DirectionTables {
 public:
  static constexpr std::size_t kEntries = 65;

  explicit DirectionTables(float sample_rate);

  // `facing` is the cosine between the source's axis and the microphone, -1..1 (clamped).
  // Inline: each rotor looks up every microphone path every sample.
  DirectionResponse lookup(float facing) const {
    const float position = safe_clamp((1.0f - facing) / 2.0f, 0.0f, 1.0f) * kSteps;
    const std::size_t i = std::min<std::size_t>(saturating_cast<std::size_t>(position), kEntries - 2);
    const float f = position - static_cast<float>(i);
    return {gain_[i] + (gain_[i + 1] - gain_[i]) * f, brightness_[i] + (brightness_[i + 1] - brightness_[i]) * f};
  }

 private:
  static constexpr float kSteps = static_cast<float>(kEntries - 1);

  std::array<float, kEntries> gain_{};
  std::array<float, kEntries> brightness_{};
};

}  // namespace drevolt
