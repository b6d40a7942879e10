#pragma once
// The fixed layout of the tone generator and the mapping of MIDI notes onto its tone slots.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace drevolt {

struct ToneGeneratorConfig {
  double base_hz = 32.70319566257483;  // tone slot 1: C1, MIDI note 24
  float amount = 0.1f;                 // largest relative vibrato deviation, 0..1
  uint8_t octaves = 9;                 // 1..9
};

inline constexpr ToneGeneratorConfig kToneGeneratorConfig{};

// Slot 0 is silent, slots 1..108 hold nine octaves of twelve pitch classes, 109..111 stay silent.
inline constexpr std::size_t kToneSlots = 112;
inline constexpr std::size_t kPitchClasses = 12;
inline constexpr std::size_t kMaxOctaves = 9;

constexpr std::size_t tone_slot(std::size_t octave, std::size_t pitch_class) {
  return 1 + kPitchClasses * octave + pitch_class;
}

// The config's values with their fallbacks: a base outside 1..1000 Hz (or not finite) is C1,
// a non-finite amount is 0 and the rest is clamped to 0..1, 0 octaves count as 1, more as 9.
double effective_base_hz(const ToneGeneratorConfig& config);
float effective_amount(const ToneGeneratorConfig& config);
std::size_t effective_octaves(const ToneGeneratorConfig& config);

// The tone slot that sounds MIDI note `note` (69 = A 440), or none outside the generator's octaves.
std::optional<uint8_t> key_to_generator(const ToneGeneratorConfig& config, int32_t note);

}  // namespace drevolt
