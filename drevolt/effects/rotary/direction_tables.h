#pragma once
#include <array>
#include <cstddef>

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
  DirectionResponse lookup(float facing) const;

 private:
  std::array<float, kEntries> gain_{};
  std::array<float, kEntries> brightness_{};
};

}  // namespace drevolt
